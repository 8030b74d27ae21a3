/*
 * Runs an engine with the console's link attached and checks what reaches the test window, the log
 * and the archive. The first test drops one file holding a print and a fax, lets the engine's
 * timed cycle carry both to state 3, then moves the clock forward so that both are deleted and the
 * fax is archived. The second destroys the link while the engine lives on and checks that later
 * events write nothing. Both declare the engine before the link, which keeps references to it.
 */
#include "console/enginelink/CollegamentoMotore.h"

#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "console/enginelink/testsupport/EventiDocumenti.h"
#include "console/enginelink/testsupport/FacciaDiProva.h"
#include "console/enginelink/testsupport/NotificatoreDiProva.h"
#include "console/enginelink/testsupport/ProvaArchivio.h"
#include "console/startup/Settaggi.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/cycle/testsupport/ClienteFaxInternet.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Polls every 50 ms with qWait, which runs the event loop, so the engine's timers and signals go
// on working during the wait. The last evaluation gives the result: a condition met during the
// final pause still counts, and one with side effects runs once more.
bool Attendi(const std::function<bool()>& condizione, int secondi = 90)
{
    QElapsedTimer orologio;
    orologio.start();
    while (!condizione() && orologio.elapsed() < secondi * 1000)
        QTest::qWait(50);
    return condizione();
}

} // namespace

// A print and an images-only fax dropped into the arrival folder of a running engine with the console's link:
// the print reaches the test printer, the fax is published and answered by the internet-fax service, both end
// done, and past their retentions the fax is archived with its log while the print goes unrecorded.
TEST(CollegamentoMotore, StampaEFaxDallArrivoAllArchivio)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    ProvaArchivio archivio;
    archivio.archivio.ManutenzioneArchivio(archivio.lblCaricamento());
    CartellaTemporanea cartella;
    const QString lavoro = EvlStampa::PreparaCartella(cartella);
    for (const char* c : {"arrivo", "pubblicazione", "riepilogo", "motore"})
        QDir(cartella.path()).mkpath(QString::fromLatin1(c));
    Settaggi settaggi;
    settaggi.DirectoryArrivoFile[0] = cartella.file(QStringLiteral("arrivo"));
    settaggi.SoloImmagini = true;
    settaggi.DestinazioneImmagini = cartella.file(QStringLiteral("pubblicazione"));
    settaggi.DirectoryPubblicazioneRiepilogo = cartella.file(QStringLiteral("riepilogo"));
    FacciaDiProva faccia;
    faccia.spuntati[QStringLiteral("tMonitor")] = true;
    NotificatoreDiProva notificatore;

    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    CampiStampante libera;   // the shared test printer's queue must not hold the document back
    libera.PrinterName = StampanteDiProva::Coda();
    ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), libera);
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    // The retention of 1, here and for the fax below, is overtaken by the clock shift of 3 * 86400
    // = 259200 seconds, so the test does not wait for real days to pass.
    engine.ProprietaStampa()->setTempoEliminazioneStampeEffettuate(1);
    CProprietaFax& fax = *engine.ProprietaFax();
    fax.setServizioFaxModemAbilitato(true);
    fax.setCreaSoloImmagini(true);
    // The engine's summary path differs from the one in the settings, so the Riepilogo.txt looked
    // for later in "riepilogo" is not one written to the engine's own path.
    fax.setPercorsoPubblicazioneRiepilogo(cartella.file(QStringLiteral("motore")));
    fax.setTempoEliminazioneFaxInviati(1);

    EventiDocumenti registro(engine);
    // A reference, not a copy: the order checks below must see the events recorded during the
    // wait.
    const QStringList& eventi = registro.eventi;
    CollegamentoMotore collegamento({engine, faccia, archivio.log, notificatore, archivio.jet, settaggi, cartella.path()});
    collegamento.CollegaMotore();

    // Six digits that change between runs, so the identifiers seldom repeat. With 123456 the print
    // is "123456P" and the fax "123456F", and the engine's keys put a 0 in front: "0123456P" and
    // "0123456F".
    const QString base = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    const QString p = base + u'P', f = base + u'F';
    // Both documents travel in a single file, the print first; the queueing order checked below
    // follows from this.
    cartella.scrivi(QStringLiteral("arrivo/arrivo.evl"),
                    EvlStampa::Documento(p, descrizione, StampanteDiProva::Coda(), false, "Riga della bolla\r\n") +
                        EvlFax::Documento(f, QStringLiteral("555123")));
    engine.setModoAsincrono(true);
    engine.setIntervalloServer(1);
    // The pause is lifted last, when the file is in place and the link is connected, so no event
    // of the first pass is missed.
    engine.setServerInPausa(false);

    const QString kp = u'0' + p, kf = u'0' + f;
    ServizioFaxInternet servizio;
    // The answer is offered inside the polled condition because the test cannot know when the fax
    // will be published. Each round answers for key kf in the publication folder, then looks
    // whether both documents have reached state 3.
    ASSERT_TRUE(Attendi([&] {
        servizio.Rispondi(settaggi.DestinazioneImmagini, {{kf, {true, QString()}}});
        return registro.Stato(kf, 3) && registro.Stato(kp, 3);
    })) << registro.Testo().toStdString() << archivio.testi().join(u'\n').toStdString();
    // An imported file must leave the arrival folder, or the following passes would find it again.
    EXPECT_TRUE(QDir(settaggi.DirectoryArrivoFile[0]).entryList(QDir::Files).isEmpty());
    EXPECT_LT(eventi.indexOf("accodato " + kp), eventi.indexOf("accodato " + kf));
    // State 2 has to come before state 3: the fax waits for the service's answer and does not end
    // on publication alone.
    EXPECT_LT(eventi.indexOf(QStringLiteral("stato %1 2").arg(kf)), eventi.indexOf(QStringLiteral("stato %1 3").arg(kf)));
    EXPECT_TRUE(StampanteDiProva::AttendiArrivo("mario " + descrizione));
    EXPECT_TRUE(QFileInfo::exists(settaggi.DirectoryPubblicazioneRiepilogo + QStringLiteral("/Riepilogo.txt")));
    EXPECT_TRUE(archivio.testi().contains(QStringLiteral("mobjctVelmora_ObjDocumentoAccodato> Documento accodato '") + kf + u'\''));
    EXPECT_GE(collegamento.Aggiornamento().Esecuzioni(), 1);

    // Past both retentions the next passes delete them: the fax archived first, the print without a record.
    VbDate::setScostamentoOrologio(3 * 86400);
    // The outcome is kept and asserted only further down, because ASSERT_TRUE leaves the test at
    // once and would leave the shifted clock in force for the tests that follow.
    const bool eliminati = Attendi([&] { return registro.Eliminato(kf) && registro.Eliminato(kp); });
    engine.setServerInPausa(true);
    // A pass already under way is allowed to end before the clock goes back, so that it does not
    // see time jump by three days halfway.
    Attendi([&] { return !engine.ServerOccupatoPerCicloInterno(); });
    VbDate::setScostamentoOrologio(0);
    ASSERT_TRUE(eliminati) << registro.Testo().toStdString();
    const auto aperto = archivio.jet.ApriDatabase();
    ASSERT_TRUE(aperto);
    // Each row comes back as its columns joined by a bar, for example "0123456F|3|555123". The
    // list has exactly one entry, so the print has left no row here either.
    EXPECT_EQ(Righe(aperto->Database(), QStringLiteral("SELECT IDDocumento, StatoDocumento, NumeroFax FROM DocumentiFax")),
              QStringList{kf + QStringLiteral("|3|555123")});
    QSqlQuery query(aperto->Database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT FileLog FROM DocumentiFax")) && query.next());
    // Checked before the comparison, since two empty logs would also be equal.
    EXPECT_FALSE(registro.logEliminati.value(kf).isEmpty());
    EXPECT_EQ(query.value(0).toByteArray(), registro.logEliminati.value(kf));
    EXPECT_TRUE(Righe(aperto->Database(), QStringLiteral("SELECT IDDocumento FROM DocumentiEmail")).isEmpty());
    EXPECT_TRUE(notificatore.messaggi.isEmpty()) << notificatore.messaggi.join(u'\n').toStdString();
}

// The inner block ends the link's life before the engine's. The event raised inside it proves that
// the connection works, so the silence afterwards comes from the link's destruction and not from a
// handler that was never connected.
TEST(CollegamentoMotore, UnMotoreCheSopravviveAlCollegamentoNonLoRaggiungePiu)
{
    ProvaArchivio archivio;
    FacciaDiProva faccia;
    NotificatoreDiProva notificatore;
    Settaggi settaggi;
    ObjVelmora engine;
    {
        CollegamentoMotore collegamento({engine, faccia, archivio.log, notificatore, archivio.jet, settaggi, QString()});
        collegamento.CollegaMotore();
        ProvaObjVelmora::GeneraObjVelmoraInizializzazione(engine, QStringLiteral("Avvio"), 10);
        EXPECT_EQ(faccia.etichette.value("lblCaricamento"), QStringLiteral("Avvio"));
    }
    // Drops the writes made while the link was alive; only those made after its destruction matter
    // to the last check.
    faccia.scritture.clear();
    ProvaObjVelmora::GeneraObjVelmoraInizializzazione(engine, QStringLiteral("Arresto"), 90);
    ProvaObjVelmora::GeneraObjVelmoraStatoServer(engine);
    EXPECT_TRUE(faccia.scritture.isEmpty());
}
