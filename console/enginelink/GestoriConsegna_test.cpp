/*
 * Drives the delivery handlers directly, in the order the engine would, against the fake window,
 * console and engine supplied by ProvaGestori. It checks the rounding of the direct print's bar,
 * the life of the four cancel pairs from arming to switching off, and the text left after a
 * print's last page. Ticking a box is simulated by writing into faccia.spuntati, and results are
 * read back from faccia and console.
 */
#include "console/enginelink/GestoriConsegna.h"

#include "console/enginelink/testsupport/ProvaGestori.h"

#include <gtest/gtest.h>

namespace {

// Inheriting the constructors lets a case choose the monitor's state. The base is built before
// gestori, so blocchi and motore.engine exist when the handlers bind to them.
struct ProvaConsegna : ProvaGestori {
    using ProvaGestori::ProvaGestori;
    GestoriConsegna gestori{blocchi, motore.engine};
};

} // namespace

TEST(GestoriConsegna, ScalaturaDeiKbDellaStampaDiretta)
{
    struct Caso {
        qint32 inviati, totale, inviatiScalati, totaleScalato;
    };
    // Ties show the rounding: 25 gives 2.5 and becomes 2, 35 gives 3.5 and becomes 4. 32768 is the
    // first total that scales, to 3276.8 and so 3277, while 32767 leaves both values alone.
    const Caso casi[] = {
        {50000, 100000, 5000, 10000}, {99999, 100000, 10000, 10000}, {25, 32768, 2, 3277},
        {35, 32768, 4, 3277},         {100, 32767, 100, 32767},      {0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        // ScalaKb overwrites its arguments, so it gets copies and the table row stays intact for
        // the failure message.
        qint32 inviati = c.inviati, totale = c.totale;
        GestoriConsegna::ScalaKb(inviati, totale);
        EXPECT_EQ(inviati, c.inviatiScalati) << c.inviati << "/" << c.totale;
        EXPECT_EQ(totale, c.totaleScalato) << c.inviati << "/" << c.totale;
    }
}

// The pairs are armed, answered and switched off whether or not the monitor shows, and nothing is written there.
TEST(GestoriConsegna, LeCoppieDiAnnullamentoConIlMonitorSpento)
{
    ProvaConsegna prova(false);
    ObjDocumento* stampa = prova.motore.Stampa(QStringLiteral("S1"), QStringLiteral("Ufficio"), 5);
    ObjDocumento* email = prova.motore.Email(QStringLiteral("E1"), 5);
    // One flag goes through all four starts, so a single start that set it would fail the check
    // after them.
    bool annulla = false;
    prova.gestori.mobjctVelmora_ObjVelmoraInizializzaPrintServer(stampa, annulla);
    prova.gestori.mobjctVelmora_ObjVelmoraInizializzaPDFServer(email, annulla);
    prova.gestori.mobjctVelmora_ObjVelmoraInizializzaFaxModem(1, QStringLiteral("Pronto"), annulla);
    prova.gestori.mobjctVelmora_ObjVelmoraInizializzaEmailServer(annulla);
    EXPECT_FALSE(annulla);
    for (const char* coppia : {"tAnnullaStampa", "tAnnullaPDF", "tAnnullaFaxModem", "tAnnullaEmail"})
        for (const char* misura : {"32", "16"}) {
            // A name that was not written reads as false, so a true here proves that the start
            // call armed this box.
            EXPECT_TRUE(prova.faccia.abilitati.value(QLatin1String(coppia) + QLatin1String(misura))) << coppia << misura;
            prova.faccia.spuntati[QLatin1String(coppia) + QLatin1String(misura)] = true;   // the operator's click
        }

    // A new false flag for each event keeps one handler's answer from passing for the next one's.
    const auto risposta = [&](const std::function<void(bool&)>& evento) {
        bool a = false;
        evento(a);
        return a;
    };
    EXPECT_TRUE(risposta([&](bool& a) { prova.gestori.mobjctVelmora_ObjDocumentoAvanzamentoStampa(1, stampa, a); }));
    EXPECT_TRUE(risposta([&](bool& a) { prova.gestori.mobjctVelmora_ObjDocumentoAvanzamentoStampaDiretta(1, 2, stampa, a); }));
    EXPECT_TRUE(risposta([&](bool& a) { prova.gestori.mobjctVelmora_ObjDocumentoAvanzamentoStampaAcrobat(1, email, a); }));
    EXPECT_TRUE(risposta([&](bool& a) {
        // A null document is enough here, since the answer comes from the pair and not from the
        // document.
        prova.gestori.mobjctVelmora_ObjVelmoraAvanzamentoFaxModem(1, QString(), 1, 1, 1, 50, nullptr, a);
    }));
    EXPECT_TRUE(risposta([&](bool& a) {
        prova.gestori.mobjctVelmora_ObjVelmoraAvanzamentoEmail(2, 1, 0, 0, 0, email, 10, 5, a);
    }));
    EXPECT_TRUE(risposta([&](bool& a) { prova.gestori.mobjctVelmora_ObjVelmoraAvanzamentoRas(1, {}, 0, {}, a); }));

    prova.gestori.mobjctVelmora_ObjVelmoraTerminaPrintServer(stampa, QString(), 0, false);
    prova.gestori.mobjctVelmora_ObjVelmoraTerminaPDFServer(email, QString(), 0, true);   // the PDF pair stays armed
    EXPECT_TRUE(prova.faccia.abilitati.value("tAnnullaPDF32"));
    prova.gestori.mobjctVelmora_ObjVelmoraTerminaPDFServer(email, QString(), 0, false);
    prova.gestori.mobjctVelmora_ObjVelmoraTerminaFaxModem(0, QString(), 0, QString(), true);
    prova.gestori.mobjctVelmora_ObjVelmoraTerminaEmailServer(QString(), 0, QString());
    for (const char* coppia : {"tAnnullaStampa", "tAnnullaPDF", "tAnnullaFaxModem", "tAnnullaEmail"})
        for (const char* misura : {"32", "16"}) {
            const QString nome = QLatin1String(coppia) + QLatin1String(misura);
            EXPECT_FALSE(prova.faccia.abilitati.value(nome)) << coppia << misura;
            // The tick must go as well as the enabling, or the old click would cancel the next job
            // as soon as it asked.
            EXPECT_FALSE(prova.faccia.spuntati.value(nome)) << coppia << misura;
        }
    EXPECT_TRUE(prova.Monitor().isEmpty()) << prova.Monitor().join(u'\n').toStdString();
    // The console is independent of the monitor: page lines are logged although the monitor stayed
    // empty.
    EXPECT_EQ(prova.console.righe.filter(QStringLiteral("Stampa pagina")).size(), 2);
}

TEST(GestoriConsegna, UltimaPaginaDiUnaStampa)
{
    ProvaConsegna prova;
    ObjDocumento* stampa = prova.motore.Stampa(QStringLiteral("S2"), QStringLiteral("Ufficio"), 5);
    // The page count comes from the document itself, so n is its last page whatever the layout
    // yields.
    const qint32 n = stampa->Pagine()->CountPagine();
    bool annulla = false;
    prova.gestori.mobjctVelmora_ObjDocumentoAvanzamentoStampa(n, stampa, annulla);
    const QString stampato = QStringLiteral("Documento ID '0S2' stampato su 'Ufficio'");
    // Comparing the whole list fixes the order too: progress first, then completion, and nothing
    // else.
    EXPECT_EQ(prova.console.righe,
              (QStringList{QStringLiteral("1 Stampa pagina %1 di %1 in corso... 0S2 - Documento S2").arg(n), "1 " + stampato}));
    EXPECT_EQ(prova.faccia.etichette.value("lblInfoStampa"), stampato);
    EXPECT_EQ(prova.faccia.barre.value("prgbarStampa"), float(n));
}
