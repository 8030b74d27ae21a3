/*
 * Drives the blocking fax send from start to end with a fake modem and no real waiting. The Invio
 * fixture replaces the pause between polls with a script that changes the modem's values, so each
 * test decides at which poll the call ends and how. The tests cover refusals before dialling, a
 * completed call, the failed endings, a stuck line, a suspended service and an exception half-way.
 * After them they check the document's state, the log, the batch, the busy flags and the page
 * folder.
 */
#include "engine/channels/testsupport/ProvaDatiFax.h"
#include "engine/server/testsupport/ChiamataDiProva.h"
#include "platform/fax/CandidatiSeriali.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The blocking send of one document through the fake modem, whose values a script changes at each poll.
struct Invio : ChiamataDiProva {
    ObjDocumento* documento = NuovoFax(QStringLiteral("D1"));
    // May stay empty; the modem then keeps the values it has.
    std::function<void(int)> copione;   // given the poll's number, from 1
    int polls = 0;
    bool annullaAlProgresso = false;
    bool sospendi = false;

    Invio()
    {
        // The only candidate port is a file that does not exist, so a modem search in a test
        // cannot reach real hardware.
        CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessun-modem"))});
        // With one attempt allowed, the first failure that counts rejects the document at once,
        // while one that does not count leaves it in the queue. The expected states below rest on
        // this difference.
        Proprieta().setNumeroTentativi(1);
        // Starting the call puts the fake modem in state 2, which keeps the polling loop running.
        modem->allInvio = [this] {
            modem->statoDevice = 2;
            modem->pagine = 1;
        };
        // Stands in for the three-second pause and checks its length. The counter rises before the
        // script runs, so the script sees 1 at the first poll.
        ProvaDatiFax::setAttesa(*documento->DatiFaxModem(), [this](qint32 millisecondi) {
            EXPECT_EQ(millisecondi, 3000);
            ASSERT_LT(++polls, 100) << "the send never ended";
            if (copione)
                copione(polls);
        });
        // Connected to the engine's progress signal; the "or" keeps a cancel that has already been
        // asked for.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoFaxModem, &engine,
                         [this](qint32, const QString&, qint32, qint32, qint32, quint8, ObjDocumento*, bool& annulla) {
                             annulla = annulla || annullaAlProgresso;
                         });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, &engine,
                         [this](ObjDocumento*, bool& s) { s = sospendi; });
    }
    // The candidate list is static and would otherwise carry over into the next test.
    ~Invio() { CandidatiSeriali::Imposta({}); }

    // The call leaves the line at that poll with that error and those pages sent.
    void FineAlPoll(int poll, qint32 errore, const QString& testo, qint16 inviate, qint32 oraFine = 1'800'000'090)
    {
        // The end time stays 0 until the chosen poll. With poll 3, polls 1 and 2 find the call
        // under way and the third finds it ended. The lambda copies the arguments because it runs
        // after this function has returned.
        modem->fine = 0;
        copione = [=, this](int n) {
            if (n < poll)
                return;
            modem->statoDevice = 3;
            modem->pagineInviate = inviate;
            modem->fine = oraFine;
            Errore(errore, testo);
        };
    }
    bool Invia(const QString& numero = QString()) { return documento->DatiFaxModem()->InviaFaxModem(numero); }
    // Both the public and the internal busy flag must be down.
    bool Libero() { return !engine.ServerOccupato() && !ProvaObjVelmora::ServerOccupatoInterno(engine); }
    // The search for the modem writes this entry line, so its presence shows that the modem was
    // looked for again.
    bool Ricreato() const { return HaRiga(QStringLiteral("InizializzaAppFaxModem> Entra")); }
    QString CartellaPagine() const { return cartella.file(QStringLiteral("TmpVelSrv/0D1")); }
};

} // namespace

TEST(InviaFaxModem, RifiutiPrimaDellaChiamata)
{
    // The last field says whether the call gets past the busy test, which decides both the exit
    // line and the fate of the page folder.
    struct Caso { const char* nome; std::function<void(Invio&)> prepara; const char* riga; bool entra; };
    const Caso casi[] = {
        {"server occupato", [](Invio& i) { ProvaObjVelmora::setServerOccupato(i.engine, true); },
         "InviaDocumentoViaModem> Server occupato", false},
        {"fax in trasmissione", [](Invio& i) { i.Documento(QStringLiteral("X9"), 1); },
         "InviaDocumentoViaModem> Nella lista dei fax in uscita sono presenti '1' documenti", true},
        {"dispositivo 0", [](Invio& i) { i.modem->statoDevice = 0; },
         "InviaDocumentoViaModem> FaxMan Jr risulta essere nel codice di stato: '0'", true},
        {"dispositivo 4", [](Invio& i) { i.modem->statoDevice = 4; },
         "InviaDocumentoViaModem> FaxMan Jr risulta essere nel codice di stato: '4'", true},
        {"servizio non disponibile", [](Invio& i) { i.modem->dispositivi = 0; },
         "InviaDocumentoViaModem> Servizio fax non disponibile", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Invio i;
        // Created beforehand, so that its removal can be observed although no page is ever made.
        QDir().mkpath(i.CartellaPagine());
        c.prepara(i);
        // Read after the preparation, because the first case itself raises the flag: the call must
        // leave it as it found it.
        const bool occupato = i.engine.ServerOccupato();
        EXPECT_FALSE(i.Invia());
        EXPECT_TRUE(i.HaRiga(QString::fromUtf8(c.riga)));
        EXPECT_EQ(i.HaRiga(QStringLiteral("InviaDocumentoViaModem> Esce")), c.entra);
        EXPECT_EQ(i.engine.ServerOccupato(), occupato);
        EXPECT_FALSE(i.modem->azioni.contains(QStringLiteral("SendFax")));
        EXPECT_EQ(QFileInfo::exists(i.CartellaPagine()), !c.entra) << "the page folder goes on every ending but busy";
        // A refusal is not an attempt, so the document keeps its place in the queue.
        EXPECT_EQ(i.documento->StatoDocumento(), vlsdInCoda);
    }
}

TEST(InviaFaxModem, CompletatoConIlNumeroDatoELaccessoAllaLinea)
{
    Invio i;
    i.Proprieta().setAccessoLineaInterurbana(QStringLiteral("0"));
    i.FineAlPoll(3, 0, QStringLiteral("Nessun Errore"), 1);
    // "777" replaces the document's own number, yet the access code still comes from the stored
    // prefixes 0039 and 051.
    EXPECT_TRUE(i.Invia(QStringLiteral("777")));
    EXPECT_EQ(i.modem->faxNumber, ProvaProprietaFax::AccessoLinea(i.Proprieta(), QStringLiteral("0039"),
                                                                 QStringLiteral("051")) + QStringLiteral("777"));
    const QString fmf = i.cartella.file(QStringLiteral("TmpVelSrv/FMJFileFax.fmf"));
    // An ASSERT, because the lines below index the two actions.
    ASSERT_EQ(i.modem->azioni.size(), 2);
    EXPECT_TRUE(i.modem->azioni[0].startsWith(QStringLiteral("ImportFiles ") + fmf + QLatin1Char(' ')));
    EXPECT_EQ(i.modem->azioni[1], QStringLiteral("SendFax"));
    EXPECT_EQ(i.modem->faxFiles, fmf);
    EXPECT_EQ(i.documento->StatoDocumento(), vlsdElaborato);
    EXPECT_EQ(i.polls, 3);
    EXPECT_TRUE(i.Libero());
    // The busy guard is the last object to go, so nothing may be logged after its exit line.
    EXPECT_EQ(i.righe.last(), QStringLiteral("InviaDocumentoViaModem> Esce"));
    EXPECT_FALSE(QFileInfo::exists(i.CartellaPagine()));
}

TEST(InviaFaxModem, EsitoAllaFineDellaChiamata)
{
    struct Caso {
        const char* nome;
        qint32 errore;
        const char* testo;
        qint16 inviate;
        qint32 oraFine;
        bool annulla;
        enmStatoDocumento stato;
        const char* erroreDocumento;   // its start
        bool ricreato;
    };
    // Neighbouring rows differ in one decisive value: error 18 with no page sent leaves the
    // document in the queue, with one page sent it rejects it. Likewise a cancel that ends with no
    // error is an invalid attempt, while one ending with error 16 is a manual cancellation.
    const Caso casi[] = {
        {"senza ora di fine", 0, "", 1, 0, false, vlsdInCoda, "Invio fax fallito. Tentativo non valido.", true},
        {"modem perso prima di una pagina", 21, "Modem perso", 0, 1, false, vlsdInCoda,
         "Invio fax fallito. Tentativo non valido.", true},
        {"remoto muto prima di una pagina", 18, "No Response to Command", 0, 1, false, vlsdInCoda,
         "Invio fax fallito. Tentativo non valido.", false},
        {"18 dopo una pagina conta", 18, "No Response to Command", 1, 1, false, vlsdRespinto,
         "Invio fax fallito. Errore: 18 = No Response to Command", false},
        {"annullo finito senza errore", 0, "", 0, 1, true, vlsdInCoda, "Invio fax fallito. Tentativo non valido.", true},
        {"annullo con errore", 16, "Chiamata caduta", 0, 1, true, vlsdRespinto, "Annullato manualmente", false},
        {"errore 14", 14, "Annullato", 0, 1, false, vlsdRespinto, "Annullato manualmente", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Invio i;
        // With the end at poll 3, the progress signal is raised at polls 1 and 2, which makes the
        // two cancels expected below.
        i.annullaAlProgresso = c.annulla;
        i.FineAlPoll(3, c.errore, QString::fromUtf8(c.testo), c.inviate, c.oraFine);
        EXPECT_FALSE(i.Invia());
        EXPECT_EQ(i.documento->StatoDocumento(), c.stato);
        EXPECT_TRUE(i.documento->ErroreDocumento().startsWith(QString::fromUtf8(c.erroreDocumento)))
            << i.documento->ErroreDocumento().toStdString();
        EXPECT_EQ(i.Ricreato(), c.ricreato);
        // while sending, a cancel asked for goes to the modem at every poll
        EXPECT_EQ(i.modem->azioni.count(QStringLiteral("CancelFax")), c.annulla ? 2 : 0);
        EXPECT_EQ(i.Batch().CountDocumenti(), 0);
        EXPECT_TRUE(i.Libero());
    }
}

// The first poll does not count as idle, so the count runs one behind: it reaches 15 at poll 16,
// where the cancel goes out, and 20 at poll 21, where the send gives up.
TEST(InviaFaxModem, FermoA15PollAnnullaA20Rinuncia)
{
    for (const bool siLibera : {true, false}) {
        SCOPED_TRACE(siLibera ? "la linea si libera dopo l'annullo" : "la linea resta ferma");
        Invio i;
        // the batch's page count is not known yet: the page under way is the document's first
        i.modem->allInvio = [&i] { i.modem->statoDevice = 2; };
        // In the first run the modem leaves state 2 at poll 17, one poll after the cancel, and the
        // send ends there; in the second it stays in state 2.
        i.copione = [&i, siLibera](int n) {
            if (siLibera && n == 17)
                i.modem->statoDevice = 3;
        };
        EXPECT_FALSE(i.Invia());
        // One cancel in both runs: the idle count passes 15 a single time.
        EXPECT_EQ(i.modem->azioni.count(QStringLiteral("CancelFax")), 1);
        const QString riga = QStringLiteral("TimerServer_TimerEvent> Fax bloccato. Il fax viene annullato. StatoDevice: 2");
        EXPECT_EQ(i.righe.count(riga), 1);
        EXPECT_EQ(i.polls, siLibera ? 17 : 21);
        EXPECT_EQ(i.HaRiga(QStringLiteral("TimerServer_TimerEvent> Fax bloccato. Il fax viene resettato. Pagine inviate: 0")),
                  !siLibera);
        EXPECT_EQ(i.documento->StatoDocumento(), vlsdRespinto);
        // Both runs end with the same protocol error, whether the line was freed or abandoned.
        EXPECT_TRUE(i.documento->ErroreDocumento().endsWith(QStringLiteral("Protocollo non valido per il fax ricevente")));
        // Giving up at poll 21 searches for the modem again; a line that frees itself after the
        // cancel does not.
        EXPECT_EQ(i.Ricreato(), !siLibera);
    }
}

TEST(InviaFaxModem, SospensioneDelServizioAllaSelezione)
{
    Invio i;
    // The listener answers the selection signal, which comes after the document has joined the
    // batch, so the batch must be emptied again.
    i.sospendi = true;
    EXPECT_FALSE(i.Invia());
    EXPECT_FALSE(i.Proprieta().ServizioFaxModemAttivo());
    EXPECT_EQ(i.Batch().CountDocumenti(), 0);
    EXPECT_FALSE(i.modem->azioni.contains(QStringLiteral("SendFax")));
    EXPECT_TRUE(i.Libero());
}

TEST(InviaFaxModem, UnGuastoAMetaLasciaIlServerLiberoEIlBatchVuoto)
{
    Invio i;
    QDir().mkpath(i.CartellaPagine());
    // Thrown when the fake modem starts the call, with the document already in the batch and the
    // engine marked busy. Unwinding must undo both, and the caller gets false instead of the
    // exception.
    i.modem->allInvio = [] { throw std::runtime_error("porta sparita"); };
    EXPECT_FALSE(i.Invia());
    EXPECT_TRUE(i.Libero());
    EXPECT_EQ(i.Batch().CountDocumenti(), 0);
    EXPECT_FALSE(QFileInfo::exists(i.CartellaPagine()));
    // No ending was recorded for the call, so the document is still waiting to be sent.
    EXPECT_EQ(i.documento->StatoDocumento(), vlsdInCoda);
}
