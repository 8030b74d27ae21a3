/*
 * Checks which document each channel's choice returns, and what happens to the ones it rejects, on
 * a test engine whose queues, printer states and clock are set by hand. Scelto makes the call
 * under the cycle's lock and reduces the result to the document's id or "nessuno"; ids read back
 * with a leading 0, so "S1" becomes "0S1". Tests that need a printer take its name from the
 * environment and skip when it is not set. Table-driven fax tests build a new engine for each
 * case, so a rejected or leftover fax cannot affect the next one.
 */
#include "engine/server/cycle/SelezioneDocumento.h"

#include "components/printerstatus/StatoStampante.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/server/cycle/testsupport/MotoreDiProva.h"

#include <gtest/gtest.h>

namespace {

class Selezione : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Error events are kept as code and document id, such as "9 0X", so a test can compare the
        // whole list at once.
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoError, [this](enmObjDocumentoError codice, ObjDocumento* d) {
            errori << QStringLiteral("%1 %2").arg(codice).arg(d->IdDocumento());
        });
    }
    // The clock offset is static and would carry over into the tests that follow.
    void TearDown() override { VbDate::setScostamentoOrologio(0); }

    // Taking a member pointer lets the three channels share the lock and the conversion to text.
    QString Scelto(std::shared_ptr<ObjDocumento> (SelezioneDocumento::*scelta)())
    {
        BloccoCiclo blocco(ProvaObjVelmora::Documenti(m.engine));   // as the cycle calls it
        const std::shared_ptr<ObjDocumento> d = (SelezioneDocumento(ProvaObjVelmora::Code(m.engine)).*scelta)();
        return d ? d->IdDocumento() : QStringLiteral("nessuno");
    }
    QString Stampa() { return Scelto(&SelezioneDocumento::DeterminaDocumentoDaStampare); }
    QString Fax() { return Scelto(&SelezioneDocumento::DeterminaDocumentoDaFaxare); }
    QString Email() { return Scelto(&SelezioneDocumento::DeterminaDocumentoDaEmailare); }
    static QString Coda() { return qEnvironmentVariable("VELMORA_TEST_PRINTER"); }
    static QString CodaRaw() { return qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER"); }
    // A skip only ends the test from the test's own body.
    static bool SenzaStampanti() { return Coda().isEmpty(); }

    // Declared before the engine and therefore destroyed after it, so an event raised while the
    // engine goes down still finds the list.
    QStringList errori;
    MotoreDiProva m;
};

TEST_F(Selezione, CodaVuotaNonGuardaNessunaStampante)
{
    // Drops the lines logged while the engine was built, so the comparison below can demand
    // exactly the entry and exit lines and nothing between them.
    m.righe->clear();
    EXPECT_EQ(Stampa(), "nessuno");
    EXPECT_EQ(*m.righe, (QStringList {"DeterminaDocumentoDaStampare> Entra", "DeterminaDocumentoDaStampare> Esce"}));
}

TEST_F(Selezione, StampanteProntaSoloConStatoEsattoEAlPiuTreLavori)
{
    if (SenzaStampanti())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    // One document serves the whole table, because being chosen does not take it out of the queue.
    m.Stampa("S1", Coda(), 5);
    struct Caso {
        qint32 status, lavori;
        bool scelto;
    };
    // The status is matched as a whole value, not bit by bit: PS_TONER_LOW and PS_POWERSAVE each
    // pass alone, but the two together do not. The job limit shows in 3 passing and 4 failing.
    const Caso casi[] = {
        {PS_PRONTO, 0, true},          {PS_TONER_LOW, 3, true},          {PS_POWERSAVE, 1, true},
        {PS_PRONTO, 4, false},         {PS_TONER_LOW | PS_PAUSED, 0, false}, {PS_PAUSED, 0, false},
        {PS_OFFLINE, 0, false},        {PS_POWERSAVE | PS_TONER_LOW, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.status).arg(c.lavori).toStdString());
        m.StatoStampante(Coda(), c.status, c.lavori);
        EXPECT_EQ(Stampa(), c.scelto ? "0S1" : "nessuno");
    }
    // A printer that is merely busy or paused raises no error event; its document just waits.
    EXPECT_TRUE(errori.isEmpty());
}

TEST_F(Selezione, PrioritaEStampanteNonInstallata)
{
    if (SenzaStampanti())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    m.StatoStampante(Coda(), PS_PRONTO, 0);
    m.StatoStampante(CodaRaw(), PS_PRONTO, 4);
    // X must stand first: printers are checked for installation only while there is no candidate,
    // and A becomes one right after it.
    ObjDocumento* rifiutato = m.Stampa("X", "StampanteCheNonCe", 9);
    m.Stampa("A", Coda(), 3);
    m.Stampa("B", Coda(), 3);
    m.Stampa("C", CodaRaw(), 7);      // higher, but its printer is busy
    ObjDocumento* tardi = m.Stampa("D", "AltraCheNonCe", 2);
    // A is the first with a ready printer, B only ties with it, C has 4 jobs on its printer, and D
    // has a lower priority, so its printer is not even looked up.
    EXPECT_EQ(Stampa(), "0A");
    EXPECT_EQ(rifiutato->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(rifiutato->ErroreDocumento(), "Stampante non installata nel sistema");
    EXPECT_TRUE(m.righe->contains("DeterminaDocumentoDaStampare> Stampante non installata nel sistema 'StampanteCheNonCe'"));
    EXPECT_EQ(errori, QStringList {"9 0X"});
    // met after a candidate: not rejected in this walk
    EXPECT_EQ(tardi->StatoDocumento(), vlsdInCoda);
    // a higher priority with no printer record is taken
    m.Stampa("E", "AncoraNonCe", 8);
    // E beats A by 8 to 3. Its missing record does not count against it because a candidate
    // already exists when it is reached.
    EXPECT_EQ(Stampa(), "0E");
}

TEST_F(Selezione, DocumentoToltoDalClienteDuranteIlCamminoNonVieneScelto)
{
    if (SenzaStampanti())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    m.StatoStampante(Coda(), PS_PRONTO, 0);
    // X comes first because its rejection is what lets the client in; without an opening the walk
    // would not compare the snapshot with the queue.
    m.Stampa("X", "StampanteCheNonCe", 1);
    m.Stampa("A", Coda(), 3);
    ObjDocumento* tolto = m.Stampa("B", Coda(), 9);
    // the client, told of the rejected document, takes another one out of the queue
    QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoError,
                     [tolto](enmObjDocumentoError, ObjDocumento*) { tolto->SpostaDocumentoIn(vlsdElaborato); });
    // B has priority 9 and would win, but the handler moves it out during X's error event. The
    // snapshot still holds B, the live queue does not, so the walk passes over it and A remains.
    EXPECT_EQ(Stampa(), "0A");
    EXPECT_EQ(tolto->StatoDocumento(), vlsdElaborato);
    EXPECT_EQ(errori, QStringList {"9 0X"});
}

TEST_F(Selezione, FinestreDiInvioAttraversoLaMezzanotte)
{
    const QDate oggi = QDate::currentDate();
    struct Caso {
        const char* nome;
        QDate giorno;
        const char *inizio, *fine;
        QTime adesso;
        const char* esito;   // "0F" chosen, "nessuno" skipped, "respinto"
    };
    // The night cases date the fax yesterday: its window runs from yesterday 22:00 to today 06:00,
    // so 05:59 is inside and 06:01 is past it. The last row shows that the start minute itself
    // already counts as open.
    const Caso casi[] = {
        {"notte, prima della fine", oggi.addDays(-1), "22.00", "06.00", QTime(5, 59), "0F"},
        {"notte, dopo la fine", oggi.addDays(-1), "22.00", "06.00", QTime(6, 1), "respinto"},
        {"giorno, prima dell'inizio", oggi, "08.00", "18.00", QTime(7, 59), "nessuno"},
        {"giorno, aperta", oggi, "08.00", "18.00", QTime(12, 0), "0F"},
        {"giorno, dopo la fine", oggi, "08.00", "18.00", QTime(18, 1), "respinto"},
        {"solo fine, superata", oggi, "", "10.00", QTime(10, 1), "respinto"},
        {"solo inizio, aperta", oggi, "09.00", "", QTime(9, 0), "0F"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreDiProva locale;
        ObjDocumento* f = locale.Fax("F", 5, c.inizio, c.fine, c.giorno);
        auto log = ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*f));
        // The clock is moved only after the fax is queued; the fax's own day comes from the table,
        // not from the clock.
        MotoreDiProva::Adesso(QDateTime(oggi, c.adesso));
        BloccoCiclo blocco(ProvaObjVelmora::Documenti(locale.engine));
        const std::shared_ptr<ObjDocumento> scelto =
            SelezioneDocumento(ProvaObjVelmora::Code(locale.engine)).DeterminaDocumentoDaFaxare();
        if (QString(c.esito) == "respinto") {
            EXPECT_FALSE(scelto);
            EXPECT_EQ(f->StatoDocumento(), vlsdRespinto);
            EXPECT_EQ(f->ErroreDocumento(), "Il fax è andato fuori tempo massimo per la trasmissione");
            // A fax out of time must carry both slip marks as well as the error text.
            EXPECT_TRUE(ProvaCanali::CedoliniFax(*f));
            EXPECT_TRUE(log->contains(QStringLiteral("Documento respinto perchè l'ora di fine invio del fax è stata "
                                                     "superata: '%1'").arg(c.fine)));
        } else {
            EXPECT_EQ(scelto ? scelto->IdDocumento() : "nessuno", c.esito);
            EXPECT_EQ(f->StatoDocumento(), vlsdInCoda);
        }
    }
}

// The next attempt's time rules alone: with no counted attempts a time 180 seconds ahead still
// holds the fax back, and with 2 counted attempts an empty time lets it go.
TEST_F(Selezione, UnNuovoTentativoAttendeLaSuaOraAncheSenzaTentativiContati)
{
    ObjDocumento* f = m.Fax("F", 5);
    f->DatiFaxModem()->setTentativiInvio(0);
    ProvaCanali::ProssimoTentativo(*f, VbDate::Now().addSeconds(180));
    EXPECT_EQ(Fax(), "nessuno");
    ProvaCanali::ProssimoTentativo(*f, VbDate::Now().addSeconds(-1));
    EXPECT_EQ(Fax(), "0F");
    f->DatiFaxModem()->setTentativiInvio(2);
    ProvaCanali::ProssimoTentativo(*f, VbDate());
    EXPECT_EQ(Fax(), "0F");
}

TEST_F(Selezione, PrioritaEFinestreDeiFax)
{
    // At 09:30 the windows in the table are open: the starts are 08.00 or 09.00 and the earliest
    // end is 10.00. No row is decided by waiting or rejection, only by the contest.
    MotoreDiProva::Adesso(QDateTime(QDate::currentDate(), QTime(9, 30)));
    struct Fax {
        const char* id;
        quint8 priorita;
        const char *inizio, *fine;
    };
    struct Caso {
        const char* nome;
        std::vector<Fax> coda;
        const char* scelto;
    };
    // The first two rows hold the same pair in opposite order and expect different winners, fixing
    // the dependence on queue order. The other reversed rows expect the same winner both ways.
    const Caso casi[] = {
        {"finestra batte priorita", {{"A", 5, "", ""}, {"B", 1, "08.00", ""}}, "0B"},
        {"in ordine inverso", {{"B", 1, "08.00", ""}, {"A", 5, "", ""}}, "0A"},
        {"inizio piu presto", {{"A", 3, "09.00", ""}, {"B", 3, "08.00", ""}}, "0B"},
        {"inizio piu presto, inverso", {{"B", 3, "08.00", ""}, {"A", 3, "09.00", ""}}, "0B"},
        {"stesso inizio, fine piu presto", {{"A", 3, "08.00", "20.00"}, {"B", 3, "08.00", "19.00"}}, "0B"},
        {"stesso inizio, fine piu presto, inverso", {{"B", 3, "08.00", "19.00"}, {"A", 3, "08.00", "20.00"}}, "0B"},
        {"la fine segue l'inizio", {{"A", 3, "08.00", "20.00"}, {"B", 3, "09.00", "10.00"}}, "0B"},
        {"priorita maggiore", {{"A", 3, "", ""}, {"B", 4, "", ""}}, "0B"},
        {"uguali, il primo", {{"A", 3, "", ""}, {"B", 3, "", ""}}, "0A"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreDiProva locale;
        for (const Fax& f : c.coda)
            locale.Fax(f.id, f.priorita, f.inizio, f.fine);
        BloccoCiclo blocco(ProvaObjVelmora::Documenti(locale.engine));
        const std::shared_ptr<ObjDocumento> scelto =
            SelezioneDocumento(ProvaObjVelmora::Code(locale.engine)).DeterminaDocumentoDaFaxare();
        EXPECT_EQ(scelto ? scelto->IdDocumento() : "nessuno", c.scelto);
    }
}

TEST_F(Selezione, EmailSoloConLaStampantePdfLiberaDalSecondoLavoro)
{
    if (SenzaStampanti())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    m.engine.ProprietaEmail()->setNomeStampanteAcrobat(CodaRaw());
    m.Email("E1", 2);
    m.Email("E2", 6);
    m.Email("E3", 6);
    m.StatoStampante(CodaRaw(), PS_PRONTO, 1);
    // One job on the PDF printer is still accepted. E2 and E3 share priority 6, so the first
    // queued wins.
    EXPECT_EQ(Email(), "0E2");
    m.StatoStampante(CodaRaw(), PS_PRONTO, 2);
    EXPECT_EQ(Email(), "nessuno");
    // A name with no printer record closes the channel just as a busy printer does.
    m.engine.ProprietaEmail()->setNomeStampanteAcrobat("NessunaPdf");
    EXPECT_EQ(Email(), "nessuno");
}

} // namespace
