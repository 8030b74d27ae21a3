/*
 * Prints one document as page images and one as raw bytes through the running cycle, then lets the
 * maintenance delete both. The fixture connects to the engine's signals and writes them as short
 * texts into one list, whose order is the main thing checked; the log goes to a second list that
 * is shown on failure. The test queues both documents before lifting the pause, pauses the engine
 * again once both are printed, and compares events and received jobs. It then moves the clock
 * forward and issues a single tick by hand for the deletion.
 */
#include "engine/server/ObjVelmora.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/RawPrintJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A started engine whose events are written down in order, with the print service on and the cycle running
// every second.
class StradaStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns before any handler is connected, and the test body is not run; TearDown
        // still is.
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
        EvlStampa::PreparaCartella(cartella);
        // Each handler below copies this closure, which holds only the fixture's `this`, so the
        // fixture's lists must outlive the engine's last signal.
        const auto nota = [this](const QString& e) { eventi << e; };
        // Without a context object the handlers run directly in the emitting call, so the list
        // keeps the order of emission.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, [=](ObjDocumento* d) { nota("Accodato " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInzioCicloInterno, [=] { nota("InzioCicloInterno"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato,
                         [=](ObjDocumento* d, bool&) { nota("Selezionato " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaPrintServer,
                         [=](ObjDocumento* d, bool&) { nota("InizializzaPrintServer " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAperturaJobDiStampa, [=] { nota("AperturaJobDiStampa"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampa,
                         [=](qint32 p, ObjDocumento*, bool&) { nota(QStringLiteral("AvanzamentoStampa %1").arg(p)); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaDiretta,
                         [=](qint32 kb, qint32 tot, ObjDocumento*, bool&) {
                             nota(QStringLiteral("AvanzamentoStampaDiretta %1 %2").arg(kb).arg(tot));
                         });
        // Writes the state read from the document, so the expected "NuovoStato 0IMG 3" also shows
        // that the document already holds it when the signal arrives.
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, [=](ObjDocumento* d, enmStatoDocumento) {
            nota(QStringLiteral("NuovoStato %1 %2").arg(d->IdDocumento()).arg(d->StatoDocumento()));
        });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaPrintServer,
                         [=](ObjDocumento* d, const QString&, qint32 codice, bool stampato) {
                             nota(QStringLiteral("TerminaPrintServer %1 %2 %3").arg(d->IdDocumento()).arg(codice).arg(stampato));
                         });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraLibero, [=] { nota("Libero"); });
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraFineCicloInterno, [=] { nota("FineCicloInterno"); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminazione,
                         [=](ObjDocumento* d, bool&) { nota("Eliminazione " + d->IdDocumento()); });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminato, [=](const QString& id) { nota("Eliminato " + id); });
        // Kept apart from `eventi`, because log lines among the events would break the comparison
        // of their order.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog,
                         [this](const QString& riga, LogTipiEventi tipo) { righe << QString::number(tipo) + " " + riga; });
    }
    // The clock offset is static and would carry over into the next tests; resetting it here also
    // covers a test that stopped at an ASSERT.
    void TearDown() override { VbDate::setScostamentoOrologio(0); }

    QString Lavoro(const QString& relativo = {}) const
    {
        return cartella.file(QStringLiteral("lavoro")) + (relativo.isEmpty() ? QString() : "/" + relativo);
    }
    // Waits, with the event loop running, until the condition holds.
    static bool Attendi(const std::function<bool()>& condizione, int secondi = 90)
    {
        QElapsedTimer orologio;
        orologio.start();
        // qWait keeps the event loop turning, without which the engine's timer would not tick. The
        // condition is evaluated once more after the loop, so one that comes true in the last 50
        // ms still counts.
        while (!condizione() && orologio.elapsed() < secondi * 1000)
            QTest::qWait(50);
        return condizione();
    }
    // The events from the first of `primo` on, without the repeated ones a second tick may add.
    QStringList Da(const QString& primo) const { return eventi.mid(eventi.indexOf(primo)); }

    // The engine goes first: its stop still reaches the handlers that write into these.
    CartellaTemporanea cartella;
    QStringList eventi;
    QStringList righe;   // the engine log, shown when a step fails
    ObjVelmora engine;
};

TEST_F(StradaStampa, ImmaginiERawStampatiDalCicloEPoiEliminatiDallaManutenzione)
{
    const QString raw = qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER");
    // The printer is shared, so a unique description is what later tells this job from the others
    // in its output.
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    QByteArray corpoImmagini;
    for (int riga = 1; riga <= 70; ++riga)   // more than one page
        corpoImmagini += "Riga " + QByteArray::number(riga) + " della bolla\r\n";
    // The literal is split after \x1B because E is a hexadecimal digit and would otherwise be read
    // as part of the escape. The byte \xF2 shows later whether the text was re-encoded on its way.
    const QByteArray corpoRaw = "Riga \"uno\" per\xF2\r\n\x1B" "Egrassetto\r\n";
    const QByteArray evl = EvlStampa::Documento("IMG", descrizione, StampanteDiProva::Coda(), false, corpoImmagini)
                           + EvlStampa::Documento("RAW", descrizione + " raw", raw, true, corpoRaw);

    engine.InizializzaServer(Lavoro(), QString(), true);
    CProprietaStampa* stampa = engine.ProprietaStampa();
    stampa->setServizioStampaAbilitato(true);
    // The shortest retention used here: the six-minute clock shift further down must pass it.
    stampa->setTempoEliminazioneStampeEffettuate(1);
    engine.setModoAsincrono(true);
    engine.setIntervalloServer(1);
    ASSERT_EQ(engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("arrivo.evl"), evl)), vleiImportato);
    // other tests share the test printer: its queue as the engine last read it must not hold the documents back
    for (const QString& nome : {StampanteDiProva::Coda(), raw}) {
        CampiStampante campi;
        campi.PrinterName = nome;
        ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), campi);
    }
    // Lifted only now, when both documents are queued and the printers marked as checked, so that
    // both "Accodato" events come before the first cycle.
    engine.setServerInPausa(false);

    ColListaStampe* lista = engine.ListaStampe();
    // Waits for the end of a cycle as well as for two printed documents, since the last expected
    // events come after the second print.
    ASSERT_TRUE(Attendi([&] { return eventi.contains("FineCicloInterno") && lista->StampeEffettuate()->CountDocumenti() == 2; }))
        << eventi.join('\n').toStdString() << "\n" << righe.join('\n').toStdString();
    // Pausing does not end a cycle already under way, hence the wait; afterwards the timer adds
    // nothing to the lists being checked.
    engine.setServerInPausa(true);
    ASSERT_TRUE(Attendi([&] { return !engine.ServerOccupatoPerCicloInterno(); }));

    // The image document reports pages 0, 1 and 2 for its two pages. The raw one reports
    // kilobytes, and its body of well under one kilobyte counts as 1 of 1.
    const QStringList attesi = {
        "Accodato 0IMG", "Accodato 0RAW", "InzioCicloInterno",
        "Selezionato 0IMG", "InizializzaPrintServer 0IMG", "AperturaJobDiStampa",
        "AvanzamentoStampa 0", "AvanzamentoStampa 1", "AvanzamentoStampa 2",
        "NuovoStato 0IMG 3", "TerminaPrintServer 0IMG 0 1",
        "Selezionato 0RAW", "InizializzaPrintServer 0RAW", "AvanzamentoStampaDiretta 1 1",
        "NuovoStato 0RAW 3", "TerminaPrintServer 0RAW 0 1",
        "Libero", "FineCicloInterno",
    };
    // Only the first events are compared, as further one-second ticks may have added theirs before
    // the pause.
    EXPECT_EQ(eventi.mid(0, attesi.size()), attesi);

    // the jobs as the printers received them
    const auto arrivo = StampanteDiProva::AttendiArrivo("mario " + descrizione);
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivo->documento), 2);
    const RawPrintJob* diretta = ProvaObjVelmora::PrintDirect(engine);
    // CUPS names the first data file of a job from its number padded to five digits: job 42 gives
    // "d00042-001".
    QFile spool(QStringLiteral("%1/d%2-001").arg(qEnvironmentVariable("VELMORA_TEST_CUPS_SPOOL"))
                    .arg(diretta->JobId(), 5, 10, QLatin1Char('0')));
    ASSERT_TRUE(Attendi([&] { return spool.exists(); }, 30));
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    // The body must arrive byte for byte, followed by the form feed, space and line end added at
    // the close. Hexadecimal makes control characters readable when the check fails.
    EXPECT_EQ(spool.readAll().toHex(' '), (corpoRaw + "\f \r\n").toHex(' '));

    // past the retention and the five-minute mark the next tick deletes both
    eventi.clear();
    // 360 seconds, one minute past the five-minute mark, without having to wait for them.
    VbDate::setScostamentoOrologio(6 * 60);
    // The engine is still paused, so the tick is issued directly and its events are complete when
    // the call returns.
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    for (const QString id : {"0IMG", "0RAW"}) {
        SCOPED_TRACE(id.toStdString());
        // A missing event has index -1 and would pass this comparison as the smaller one; the next
        // check rules that out.
        EXPECT_LT(eventi.indexOf("Eliminazione " + id), eventi.indexOf("Eliminato " + id));
        EXPECT_GE(eventi.indexOf("Eliminazione " + id), 0);
    }
    EXPECT_EQ(lista->CountDocumenti(), 0);
    // Deleting a document must also remove its files, both the original bodies and the page
    // images.
    for (const QString& cartellaDocumenti : {QStringLiteral("FileDocumenti"), QStringLiteral("FileDocumenti/FileCorpiOriginali"),
                                           QStringLiteral("FileDocumenti/FileCorpiImmagini")})
        EXPECT_EQ(QDir(Lavoro(cartellaDocumenti)).entryList(QDir::Files), QStringList()) << cartellaDocumenti.toStdString();
    // no page folder is left behind either
    EXPECT_EQ(QDir(Lavoro("TmpVelSrv")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
