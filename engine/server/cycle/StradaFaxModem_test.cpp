/*
 * Takes faxes from an ".evl" file to their outcome through the real engine. The first test queues
 * two documents, issues the timer ticks by hand and lets an emulated modem take the calls, then
 * compares what the documents, the modem, the report files and the recorded events say. The second
 * puts a document straight into the transmission list, with a test modem object in place, and
 * imports a command that cancels it. Both set the static list of serial candidates before the
 * engine starts and restore it through a local destructor. Both also attach the event recorder
 * before the import, so that the queueing events are recorded too.
 */
#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/testsupport/ProvaListaFax.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/CodiciFax.h"
#include "platform/fax/PortaSeriale.h"
#include "platform/fax/testsupport/ModemT31.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// One fax document of an ".evl" file, for today, without a cover page, a receipt or a sending window.
QByteArray Fax(const QString& id, const QString& numero)
{
    // With both prefixes emptied, the dialled string depends on `numero` alone: "100" is expected
    // at the modem as ",,100".
    return EvlFax::Documento(
        id, {{QStringLiteral("[DataDocumento]=16/12/2026"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
             {QStringLiteral("[PrefissoInternazionaleFax]=0039"), QString()},
             {QStringLiteral("[PrefissoLocaleFax]=02"), QString()},
             {QStringLiteral("[NumeroFax]=1234567"), numero},
             {QStringLiteral("[OraRichiestaInizioInvioFax]=8:30"), QString()},
             {QStringLiteral("[OraRichiestaFineInvioFax]=18.00"), QString()},
             {QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("N")},
             {QStringLiteral("[StampareCedolinoFax]=S"), QStringLiteral("N")},
             {QStringLiteral("[NomeStampanteCedolinoFax]=Cedolini"), QString()}});
}

// The events of the client, a run of progress events of one document told once.
class Cliente {
public:
    // The engine is both sender and context, so the connections last as long as the engine while
    // the lambdas write into this object: nothing may be emitted once the Cliente is destroyed.
    explicit Cliente(ObjVelmora& engine)
    {
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, &engine,
                         [this](ObjDocumento* d) { annota(QStringLiteral("accodato ") + d->IdDocumento()); });
        // The bool& arguments here and below are left unnamed and untouched, so this client only
        // listens and never suspends or cancels anything.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, &engine,
                         [this](ObjDocumento* d, bool&) { annota(QStringLiteral("selezionato ") + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaFaxModem, &engine,
                         [this](qint32, const QString&, bool&) { annota(QStringLiteral("inizio chiamata")); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoFaxModem, &engine,
                         [this](qint32, const QString&, qint32 totale, qint32, qint32, quint8, ObjDocumento* d, bool&) {
                             annota(QStringLiteral("avanzamento %1 di %2").arg(d->IdDocumento()).arg(totale));
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaFaxModem, &engine,
                         [this](qint32, const QString&, qint32 errore, const QString&, bool annullato) {
                             // The suffix tells a cancelled call from one that ended with the same
                             // code: "fine chiamata 0" against "fine chiamata 0 annullata".
                             annota(QStringLiteral("fine chiamata %1%2").arg(errore).arg(annullato ? " annullata" : ""));
                         });
        // The state passed with the signal is ignored; the number written is the one the document
        // itself holds at that moment.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, &engine, [this](ObjDocumento* d, enmStatoDocumento) {
            annota(QStringLiteral("stato %1 %2").arg(d->IdDocumento()).arg(int(d->StatoDocumento())));
        });
    }

    QStringList eventi;

private:
    // Drops the previous entry when it and the new one are both progress events, so "di 0"
    // followed by "di 2" leaves just "di 2". Only the prefix is compared, not the document id, so
    // two documents keep separate entries only because other events fall between them.
    void annota(const QString& evento)
    {
        // the page count of the progress settles once the modem has read the fax file
        if (evento.startsWith(QLatin1String("avanzamento")) && !eventi.isEmpty()
            && eventi.last().startsWith(QLatin1String("avanzamento")))
            eventi.removeLast();
        eventi << evento;
    }
};

// A file that cannot be opened gives an empty list, so a missing report makes the checks on its
// lines fail instead of stopping the test.
QStringList Righe(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? Cp1252::decode(f.readAll()).split(QStringLiteral("\r\n")) : QStringList();
}

} // namespace

// Number 100 is answered and number 200 is busy, so one run covers both the completed call and the
// one put back in the queue.
TEST(StradaFaxModem, DallEvlAlFaxRiceventeEUnNumeroOccupatoRiprovato)
{
    CartellaTemporanea cartella;
    const QString lavoro = EvlStampa::PreparaCartella(cartella);
    PortaSeriale::ImpostaCartellaBlocchi(cartella.path());
    ModemT31 linea(cartella.file(QStringLiteral("ricevuto.tif")));
    // Set before the engine starts, so that the emulated device is the only candidate when the
    // availability of the fax service is checked.
    CandidatiSeriali::Imposta({linea.Dispositivo()});
    // An ASSERT leaves the test function early; the destructor still empties the candidate list,
    // which would otherwise keep the path of a device that is gone.
    struct Ripristino {
        ~Ripristino() { CandidatiSeriali::Imposta({}); }
    } ripristino;

    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    CProprietaFax& fax = *engine.ProprietaFax();
    ASSERT_TRUE(fax.ServizioFaxDisponibile()) << "the engine sees the emulated modem";
    fax.setServizioFaxModemAbilitato(true);
    fax.setServizioFaxModemAttivo(true);
    fax.setCreaSoloImmagini(false);
    fax.setIndicativoLocalita(QString());
    // Three attempts leave the busy fax further tries after its first, so it must return to the
    // queue and not be rejected. The interval of ten set next is what the check on the next
    // attempt's time relies on.
    fax.setNumeroTentativi(3);
    fax.setIntervalloTentativi(10);
    fax.setDeviceInit(QStringLiteral("ATS7=20"));
    fax.setDeviceReset(QStringLiteral("ATZ"));
    Cliente cliente(engine);

    const QString evl = cartella.scrivi(QStringLiteral("fax.evl"), Fax(QStringLiteral("M1"), QStringLiteral("100"))
                                                                      + Fax(QStringLiteral("M2"), QStringLiteral("200")));
    ASSERT_EQ(engine.ImportaFileEvl(evl), vleiImportato);
    ObjDocumento* a = engine.ListaFax()->ItemDocumento(QStringLiteral("0M1"));
    ObjDocumento* b = engine.ListaFax()->ItemDocumento(QStringLiteral("0M2"));
    ASSERT_TRUE(a && b);

    // A tick a second, as a short server interval gives them, until both calls have ended.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The two documents need different end conditions. The first leaves vlsdInCoda when its call
    // ends, but a busy number puts the second back into that same state, so only its attempt count
    // shows that it was called. The time limit turns a hang into failed checks, and processEvents
    // handles what is pending, since no event loop runs here.
    while (std::chrono::steady_clock::now() < limite
           && (a->StatoDocumento() == vlsdInCoda || b->DatiFaxModem()->TentativiInvio() == 0)) {
        ProvaObjVelmora::TimerServer_TimerEvent(engine);
        QCoreApplication::processEvents();
        QThread::msleep(1000);
    }

    // The first call: the pages at the fax machine, the document sent with its report.
    EXPECT_EQ(linea.Chiamate(), (QStringList{QStringLiteral(",,100"), QStringLiteral(",,200")}));
    // Nothing below makes sense for an unsent document, so this is an ASSERT that prints the
    // document's own error text.
    ASSERT_EQ(a->StatoDocumento(), vlsdElaborato) << a->ErroreDocumento().toStdString();
    // The page count is taken from the document, not fixed here; the modem and the last progress
    // event must then agree with it.
    const qint32 pagine = a->DatiFaxModem()->PagineInviate();
    EXPECT_GE(pagine, 1);
    EXPECT_EQ(linea.PagineRicevute(), pagine);
    EXPECT_EQ(a->ErroreDocumento(), QString());
    EXPECT_EQ(a->NumeroVolteElaborato(), 1);
    EXPECT_GT(a->DatiFaxModem()->DurataTrasmissione(), 0);
    const QStringList rapportoA = Righe(cartella.file(QStringLiteral("lavoro/FileDocumenti/Rapporti Fax/0M1.frt")));
    EXPECT_TRUE(rapportoA.contains(QStringLiteral("FaxNumber: ,,100")));
    EXPECT_FALSE(rapportoA.filter(QStringLiteral("Calss: ")).isEmpty());

    // The second: busy, the attempt counted and the fax queued again for ten minutes on.
    EXPECT_EQ(b->StatoDocumento(), vlsdInCoda);
    EXPECT_EQ(b->DatiFaxModem()->TentativiInvio(), 1);
    EXPECT_TRUE(b->ErroreDocumento().startsWith(QStringLiteral("Invio fax fallito. Il documento sara' rinviato dopo le '")))
        << b->ErroreDocumento().toStdString();
    // Ten minutes are 600 seconds and the check asks for more than 540, which leaves a minute for
    // the time that has passed since the call failed.
    EXPECT_GT(b->DatiFaxModem()->ProssimoTentativoInvio(), VbDate::Now().addSeconds(9 * 60));
    EXPECT_FALSE(Righe(cartella.file(QStringLiteral("lavoro/FileDocumenti/Rapporti Fax/0M2.frt")))
                     .filter(QStringLiteral("FaxNumber: ,,200"))
                     .isEmpty());
    EXPECT_EQ(engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 0);

    // The progress line carries the final page count because the recorder keeps the last of each
    // run. No "stato 0M2" is expected, as the busy fax is queued again without a new-state event.
    QStringList attesi {"accodato 0M1", "accodato 0M2", "selezionato 0M1", "inizio chiamata",
                        QStringLiteral("avanzamento 0M1 di %1").arg(pagine), "fine chiamata 0", "stato 0M1 3",
                        "selezionato 0M2", "inizio chiamata"};
    QStringList visti = cliente.eventi;
    // The busy call may or may not report progress before it ends, always with no pages read, so
    // that entry is removed before the comparison.
    visti.removeAll(QStringLiteral("avanzamento 0M2 di 0"));
    attesi << QStringLiteral("fine chiamata %1").arg(CodiciFax::erOccupato);
    EXPECT_EQ(visti, attesi);
    // The working folder of the sent document must be gone once the call is over.
    EXPECT_FALSE(QFileInfo::exists(cartella.file(QStringLiteral("lavoro/TmpVelSrv/0M1"))));
    engine.TerminaServer();
}

// Shows that a command document reaches a fax already in transmission: the modem is told to
// cancel, the document is rejected and the transmission list is emptied.
TEST(StradaFaxModem, ComandoDiAnnulloDiUnFaxInTrasmissione)
{
    CartellaTemporanea cartella;
    const QString lavoro = EvlStampa::PreparaCartella(cartella);
    // Names a file that is never created, so the engine finds no modem of its own and the test
    // object set below is the one in use.
    CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessun-modem"))});
    struct Ripristino {
        ~Ripristino() { CandidatiSeriali::Imposta({}); }
    } ripristino;
    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    auto modem = std::make_shared<FaxModemDiProva>();
    modem->dispositivi = 1;
    modem->statoDevice = 2;
    ProvaObjVelmora::setAppFaxModem(engine, modem);
    Cliente cliente(engine);
    ASSERT_EQ(engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("fax.evl"), Fax(QStringLiteral("M1"), QStringLiteral("100")))),
              vleiImportato);
    ObjDocumento* a = engine.ListaFax()->ItemDocumento(QStringLiteral("0M1"));
    // Puts the document into transmission without a call, so no tick or timing is involved. `a` is
    // tested first because it is dereferenced right after.
    ASSERT_TRUE(a && ProvaFaxInTrasm::Aggiungi(*engine.ListaFax()->FaxInTrasm(), a));

    // The command repeats the id M1, which the engine holds as 0M1; this is how it finds the
    // document to act on.
    QByteArray comando = "[INIZIODOCUMENTO]\r\n[FormatoDocumento]=4\r\n[VersioneFileDocumento]=1.0.0\r\n"
                         "[IDDocumento]=M1\r\n[DataDocumento]=16/12/2026\r\n[OraDocumento]=10:15\r\n"
                         "[UtenteDocumento]=mario\r\n[ComandoDelDocumento]=0\r\n[FINEDOCUMENTO]\r\n";
    ASSERT_EQ(engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("comando.evl"), comando)), vleiImportato);
    EXPECT_EQ(modem->azioni, QStringList{QStringLiteral("CancelFax")});
    EXPECT_EQ(a->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(a->ErroreDocumento(), QStringLiteral("Annullato manualmente dall'utente"));
    EXPECT_EQ(engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 0);
    // The first entry, "accodato 0M1", is skipped. The end of the call comes before the new state,
    // and the call carries code 0 because a cancel is told by the flag, not by an error code.
    EXPECT_EQ(cliente.eventi.mid(1), (QStringList{"fine chiamata 0 annullata", "stato 0M1 4"}));
    engine.TerminaServer();
}
