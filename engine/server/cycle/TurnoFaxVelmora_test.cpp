/*
 * Checks the fax turn on a test engine: which queued faxes share a call, what is reported when
 * there is nothing to send, no modem or no free line, and how the image-only route ends on a
 * suspension or a shutdown. The fixture's handlers collect error codes and selected documents
 * while Turno runs, and the tests then compare these lists, the log lines and the document states.
 * The lists grow from turn to turn, so a test empties them before a scene whose content it must
 * tell apart.
 */
#include "engine/server/cycle/TurnoFax.h"

#include "components/email/testsupport/ProvaEmailServer.h"
#include "engine/channels/testsupport/ProvaCedolini.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/testsupport/ProvaListaFax.h"
#include "engine/server/cycle/testsupport/MotoreDiProva.h"
#include "platform/fax/CandidatiSeriali.h"

#include <gtest/gtest.h>

namespace {

// The field m comes before fax because the initializer of fax reads m.engine, and members are
// built in the order of declaration.
class TurnoFaxProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No serial device: the fax-modem component finds no modem.
        CandidatiSeriali::Imposta({m.cartella.file(QStringLiteral("nessun-modem"))});
        fax.setServizioFaxModemAbilitato(true);
        QObject::connect(&m.engine, &ObjVelmora::ObjVelmoraError, &m.engine,
                         [this](enmObjVelmoraError codice) { errori << int(codice); });
        // The answer goes back through the sospendi reference: true just when the selected id
        // equals sospendiAlla. The id is recorded first, so the document that causes the
        // suspension is in the list too.
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoSelezionato, &m.engine, [this](ObjDocumento* d, bool& sospendi) {
            selezionati << d->IdDocumento();
            sospendi = sospendiAlla == d->IdDocumento();
        });
    }
    // Both settings are made through static functions and outlive the fixture; without the reset,
    // the next test in the process could start with a leftover device list or clock offset.
    void TearDown() override
    {
        CandidatiSeriali::Imposta({});
        VbDate::setScostamentoOrologio(0);
    }

    // A new turn object is built for each call and destroyed at the end of the statement, so what
    // must last from one turn to the next has to live in the engine or in the cycle data passed to
    // Crea.
    void Turno() { TurnoFax::Crea(ProvaObjVelmora::Fax(m.engine), ProvaObjVelmora::DatiCiclo(m.engine))->Turno(); }
    ColFaxInTrasm& Batch() { return *m.engine.ListaFax()->FaxInTrasm(); }
    static std::shared_ptr<QStringList> LogDi(ObjDocumento& d) { return ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(d)); }

    MotoreDiProva m;
    CProprietaFax& fax = *m.engine.ProprietaFax();
    QStringList selezionati;
    QList<int> errori;
    QString sospendiAlla;
};

// The fax for another number is created between the two that share one, so the batch has to be
// gathered by number and not by neighbouring position. The queueing step is called directly,
// without a turn.
TEST_F(TurnoFaxProva, LoStessoNumeroFaUnaSolaChiamata)
{
    ObjDocumento* a = m.FaxA(QStringLiteral("A1"), QStringLiteral("555123"));
    ObjDocumento* altro = m.FaxA(QStringLiteral("X9"), QStringLiteral("555124"));
    ObjDocumento* b = m.FaxA(QStringLiteral("B2"), QStringLiteral("555123"));
    // A fax waiting for a later attempt still joins the call of its number.
    ProvaCanali::ProssimoTentativo(*b, VbDate::Now().addSeconds(3600));
    const auto logA = LogDi(*a);
    const auto logB = LogDi(*b);
    // The key is the extended form of the number, taken from the document instead of written as
    // 555123, because the log line checked below quotes it.
    const QString numero = a->DatiFaxModem()->NumeroFax()->NumeroEsteso(true);
    ProvaObjVelmora::AccodaFaxInTrasmissione(m.engine, numero);

    EXPECT_EQ(Batch().CountDocumenti(), 2);
    EXPECT_TRUE(Batch().ExistsDocumento(a->IdDocumento()));
    EXPECT_TRUE(Batch().ExistsDocumento(b->IdDocumento()));
    EXPECT_FALSE(Batch().ExistsDocumento(altro->IdDocumento()));
    // Ids carry a leading 0: the fax made as A1 is 0A1 here. Both documents must log the same
    // text, which names the whole group.
    const QString insieme = QStringLiteral("Documento inviato assieme ai documenti: '0A1 <> 0B2'");
    EXPECT_TRUE(logA->contains(insieme));
    EXPECT_TRUE(logB->contains(insieme));
    EXPECT_TRUE(logB->contains(QStringLiteral("Documento aggiunto alla lista dei fax in uscita")));
    // The documents of one call share one departure time, while the fax left out keeps a zero
    // time.
    EXPECT_FALSE(a->OraDocumentoInUscita().isZero());
    EXPECT_EQ(a->OraDocumentoInUscita(), b->OraDocumentoInUscita());
    EXPECT_TRUE(altro->OraDocumentoInUscita().isZero());
    const QStringList attese = {
        QStringLiteral("AccodaFaxInUscita> Entra. Ricerca fax con destinazione n. '") + numero + u'\'',
        QStringLiteral("AccodaFaxInUscita> Documento da faxare accodato. '0A1'"),
        QStringLiteral("AccodaFaxInUscita> Documento da faxare accodato. '0B2'"),
        QStringLiteral("AccodaFaxInUscita> Esce."),
    };
    for (const QString& riga : attese)
        EXPECT_TRUE(m.righe->contains(riga)) << riga.toStdString();
    for (ObjDocumento* d : {a, b})
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
}

// The scenes follow one another on the same engine: the fax F1, left queued by the third, is the
// one put in the batch by hand for the last.
TEST_F(TurnoFaxProva, PercorsoModemFinoAlServizioNonDisponibile)
{
    // Nothing to send: the line and 101.
    Turno();
    EXPECT_TRUE(m.righe->contains(QStringLiteral("TimerServer_TimerEvent> Nessun documento da inviare via fax")));
    EXPECT_EQ(errori, QList<int>{ovl_NessunDocumentoFax});

    // A fax whose window closed is rejected by the selection on the way, and nothing is left to send.
    ObjDocumento* scaduto = m.Fax(QStringLiteral("S1"), 1, QString(), QStringLiteral("08.00"), QDate::currentDate().addDays(-1));
    errori.clear();
    Turno();
    EXPECT_EQ(scaduto->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(errori, QList<int>{ovl_NessunDocumentoFax});

    // A fax to send, no modem even after the component is made again: warning and 4; the fax stays queued.
    ObjDocumento* d = m.Fax(QStringLiteral("F1"), 1);
    errori.clear();
    m.righe->clear();
    Turno();
    EXPECT_TRUE(m.righe->contains(QStringLiteral("InizializzaAppFaxModem> Entra")));
    EXPECT_TRUE(m.righe->contains(QStringLiteral("TimerEvent> Servizio fax non disponibile")));
    EXPECT_EQ(errori.last(), ovl_ServizioFaxNonDisponibile);
    EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
    // The failed attempt must leave nothing behind: no document in the batch, no selection
    // announced to the client and the engine not busy.
    EXPECT_EQ(Batch().CountDocumenti(), 0);
    EXPECT_TRUE(selezionati.isEmpty());
    EXPECT_FALSE(m.engine.ServerOccupato());

    // A call under way: the turn only says so.
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(Batch(), d));
    m.righe->clear();
    Turno();
    EXPECT_TRUE(m.righe->contains(QStringLiteral("TimerServer_TimerEvent> Sono presenti '1' nella lista di uscita dei fax")));
    EXPECT_FALSE(m.righe->contains(QStringLiteral("DeterminaDocumentoDaFaxare> Entra")));
}

// With an empty queue, a turn that gets the line reports that there is nothing to send and a turn
// held back reports nothing, so the two can be told apart without a modem.
TEST_F(TurnoFaxProva, LineaImpegnataDallaConnessioneEmail)
{
    auto server = std::make_shared<ObjEmailServer>();
    ProvaObjVelmora::setEmailServer(m.engine, server);
    const QString nessuno = QStringLiteral("TimerServer_TimerEvent> Nessun documento da inviare via fax");
    // The field libera is the expected outcome. For example, esssInvioEmail holds the line with
    // lan false, while the same state with lan true leaves it free.
    struct Caso { enmStatoServer stato; bool lan; bool libera; };
    const Caso casi[] = {
        {esssPronto, false, true},        {esssConnessione, false, false}, {esssConnesso, false, false},
        {esssInvioEmail, false, false},   {esssRicezioneEmail, false, false}, {esssDisconnessione, false, false},
        {esssDisconnesso, false, true},   {esssErrore, false, true},       {esssAnnullato, false, false},
        {esssInvioEmail, true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.stato)).arg(int(c.lan)).toStdString());
        ProvaEmailServer::setStatoServer(*server, c.stato);
        m.engine.ProprietaRAS()->setConnessioneLAN(c.lan);
        m.righe->clear();
        errori = {};   // no storage kept: Qt compares two empty lists with a memcmp of a null pointer otherwise
        Turno();
        EXPECT_EQ(m.righe->contains(nessuno), c.libera);
        EXPECT_EQ(errori, c.libera ? QList<int>{ovl_NessunDocumentoFax} : QList<int>{});
    }
}

TEST_F(TurnoFaxProva, SoloImmaginiSospesoDalClienteAllaSelezione)
{
    fax.setCreaSoloImmagini(true);
    Turno();
    EXPECT_TRUE(errori.isEmpty()) << "nothing to send is no error on this route";
    EXPECT_FALSE(m.righe->contains(QStringLiteral("TimerServer_TimerEvent> Nessun documento da inviare via fax")));

    ObjDocumento* a = m.FaxA(QStringLiteral("A1"), QStringLiteral("555123"));
    ObjDocumento* b = m.FaxA(QStringLiteral("B2"), QStringLiteral("555123"));
    sospendiAlla = a->IdDocumento();
    Turno();
    EXPECT_EQ(selezionati, QStringList{a->IdDocumento()}) << "the loop stops at the suspension";
    EXPECT_FALSE(fax.ServizioFaxModemAttivo());
    // The suspension is reported twice in one turn; comparing the exact list would reveal a third
    // report or a lost one.
    EXPECT_EQ(errori, (QList<int>{ovl_ServizioFaxModemSospeso, ovl_ServizioFaxModemSospeso}));
    EXPECT_TRUE(m.righe->contains(QStringLiteral("TimerEvent> Servizio fax sospeso dall'utente")));
    EXPECT_EQ(Batch().CountDocumenti(), 0);
    for (ObjDocumento* d : {a, b})
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
    EXPECT_FALSE(m.engine.ServerOccupato());
}

} // namespace

// Both faxes are selected and the first page is drawn before the turn gives up; the images must
// then go and the faxes stay queued.
TEST(TurnoFaxSoloImmagini, ShutdownDisegnaECancellaSenzaPubblicare)
{
    MotoreCedoliniProva m;   // formats and page drawing
    CProprietaFax& fax = m.Fax();
    fax.setServizioFaxModemAbilitato(true);
    fax.setCreaSoloImmagini(true);
    QList<ObjDocumento*> batch;
    for (int i = 0; i < 2; ++i) {
        batch << m.FaxFinito(vlsdInCoda);
        ProvaCanali::Finestra(*batch.last(), {}, {});
    }
    QStringList eventi;
    QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoSelezionato, &m.engine,
                     [&](ObjDocumento* d, bool&) { eventi << QStringLiteral("selezionato ") + d->IdDocumento(); });
    // The shutdown is asked for while the first page is drawn.
    QObject::connect(ProvaObjVelmora::objLog(m.engine), &ObjLogs::ObjLogsAventoAccodato, &m.engine,
                     [&](const QString& riga, LogTipiEventi) {
                         // The log line is the hook into the middle of the drawing: the handler
                         // runs inside the logging call, so the request is set before the drawing
                         // goes on.
                         if (riga.startsWith(QStringLiteral("CreaImmaginePagina> Immagine caricata")))
                             ProvaObjVelmora::setRichiestoShutdown(m.engine, true);
                     });
    QObject::connect(&m.engine, &ObjVelmora::ObjVelmoraImmaginiDocumentoCreate, &m.engine,
                     [&](ObjDocumento*) { eventi << QStringLiteral("immagini"); });
    QObject::connect(&m.engine, &ObjVelmora::ObjVelmoraDocumentiPubblicati, &m.engine,
                     [&](enmTipoDocumento) { eventi << QStringLiteral("pubblicati"); });
    TurnoFax::Crea(ProvaObjVelmora::Fax(m.engine), ProvaObjVelmora::DatiCiclo(m.engine))->Turno();
    // The handlers above would add immagini or pubblicati to the list, so the exact comparison
    // also proves that neither event was sent.
    EXPECT_EQ(eventi, (QStringList{"selezionato " + batch[0]->IdDocumento(), "selezionato " + batch[1]->IdDocumento()}));
    EXPECT_EQ(m.engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 0);
    ASSERT_GE(batch[0]->Pagine()->CountPagine(), 1);
    // The page keeps the name after its file is deleted: a name that is not empty shows the
    // drawing took place, the missing file that it was cleaned up.
    const QString immagine = batch[0]->Pagine()->ItemPagina(0)->FileImmagine();
    EXPECT_FALSE(immagine.isEmpty()) << "the first page was drawn";
    EXPECT_FALSE(QFileInfo::exists(immagine));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaImmaginePagina> Richiesto shutdown")));
    for (ObjDocumento* d : batch) {
        SCOPED_TRACE(d->IdDocumento().toStdString());
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_FALSE(QFileInfo::exists(m.cartella.file(QStringLiteral("TmpVelSrv/") + d->IdDocumento())));
    }
}
