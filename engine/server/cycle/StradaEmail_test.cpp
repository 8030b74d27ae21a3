/*
 * Follows one e-mail from an EVL file through a whole engine: import, PDF, sending over the LAN to
 * a local SMTP sink, and a receipt on the test printer. The signal handlers write into one event
 * list, which is compared with the expected order at the end. The first two ticks are called by
 * hand; then the clock is moved forward and the engine's own cycle finishes the work while the
 * test waits. Message, attachment and printed receipt are then read back and checked for their
 * content.
 */
#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmailServer.h"
#include "engine/channels/testsupport/ProvaCedolini.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/cycle/testsupport/EvlEmail.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/mail/testsupport/SinkSmtp.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The list without the repetitions a second pass adds.
QStringList SenzaRipetizioni(const QStringList& eventi)
{
    // Only neighbours are merged, so the order stays and a later return still shows: a, a, b, a
    // gives a, b, a.
    QStringList lista;
    for (const QString& e : eventi)
        if (lista.isEmpty() || lista.last() != e)
            lista << e;
    return lista;
}

} // namespace

TEST(StradaEmail, DallEvlAlSinkConIlPdfEIlCedolinoAllaStampante)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    SinkSmtp sink;
    CartellaTemporanea cartella;
    const QString lavoro = EvlStampa::PreparaCartella(cartella);
    // The folder has to exist under the same name that is given to setPercorsoFilePdf below.
    QDir(cartella.path()).mkpath(QStringLiteral("pdf"));
    ObjVelmora engine;
    QStringList righe;   // the engine log, shown when a step fails
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraEventoLog, &engine,
                     [&](const QString& riga, LogTipiEventi tipo) { righe << QString::number(tipo) + " " + riga; });
    engine.InizializzaServer(lavoro, QString(), true);
    ProvaObjVelmora::EmailServer(engine)->setIntervalloServer(1);
    // With the LAN flag set, the sending needs no dialled link.
    engine.ProprietaRAS()->setConnessioneLAN(true);
    CProprietaEmail& email = *engine.ProprietaEmail();
    email.setServizioEmailAbilitato(true);
    email.setMailDomain(QStringLiteral("velmora.localhost"));
    email.setNomeStampanteAcrobat(QStringLiteral("Velmora PDF"));
    email.setPercorsoFilePdf(cartella.file(QStringLiteral("pdf")));
    email.setStampaCedolinoEmail(true);
    email.setTipoCedolinoEmail(vltceSoloTesto);
    email.setNomeStampanteCedolinoEmail(StampanteDiProva::Coda());
    // other tests share the test printer: its queue as the engine last read it must not hold the receipt back
    CampiStampante pronta;
    pronta.PrinterName = StampanteDiProva::Coda();
    // Only the printer's name is filled in; the other fields keep their defaults and replace what
    // the engine had read about the queue.
    ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), pronta);

    QStringList eventi;
    // The handlers below copy this lambda with [=], but it holds a reference to the list, so they
    // all write into the same one.
    const auto nota = [&](const QString& e) { eventi << e; };
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, &engine, [=](ObjDocumento* d) { nota("accodato " + d->IdDocumento()); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, &engine,
                     [=](ObjDocumento* d, bool&) { nota("selezionato " + d->IdDocumento()); });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaPDFServer, &engine,
                     [=](ObjDocumento* d, bool&) { nota("inizializza pdf " + d->IdDocumento()); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaAcrobat, &engine,
                     [=](qint32 p, ObjDocumento*, bool&) { nota(QStringLiteral("pagina pdf %1").arg(p)); });
    // The flag is formatted as a number: code 0 with a file created gives "termina pdf 0 1".
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaPDFServer, &engine,
                     [=](ObjDocumento*, const QString&, qint32 c, bool creato) { nota(QStringLiteral("termina pdf %1 %2").arg(c).arg(creato)); });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraInAttesaPDF, &engine,
                     [=](ObjDocumento* d, bool&) { nota("attesa pdf " + d->IdDocumento()); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoFilePdfCreato, &engine,
                     [=](ObjDocumento* d) { nota("pdf creato " + d->IdDocumento()); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, &engine, [=](ObjDocumento* d, enmStatoDocumento) {
        nota(QStringLiteral("stato %1 %2").arg(d->IdDocumento()).arg(int(d->StatoDocumento())));
    });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaEmailServer, &engine, [=](bool&) { nota("inizializza email"); });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraAvanzamentoEmail, &engine,
                     [=](qint32, qint32, qint32, qint32, qint32, ObjDocumento*, qint32, qint32, bool&) { nota("avanzamento email"); });
    // The quotes make an empty error text visible: a good end reads "termina email '' 0".
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaEmailServer, &engine,
                     [=](const QString& errore, qint32 codice, const QString&) { nota(QStringLiteral("termina email '%1' %2").arg(errore).arg(codice)); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCedolino, &engine,
                     [=](ObjDocumento* d) { nota("cedolino " + d->IdDocumento()); });

    // An id no earlier run used: the test printer keeps its jobs.
    const QString numero = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    // The EVL text carries the sink's address, so the e-mail's server comes from the imported
    // document and not from the engine's properties.
    ASSERT_EQ(engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("email.evl"), EvlEmail::Documento(numero, sink.Server()))), vleiImportato);
    // The import queues the document before it returns, so its event is already there without any
    // wait.
    ASSERT_EQ(eventi.size(), 1);
    // The id is taken from the event because the engine may change the number it was given; the
    // fax test shows it with a 0 in front. The part after "accodato " is the id.
    const QString id = eventi.first().mid(QStringLiteral("accodato ").size());

    // Tick 1 prints the PDF, tick 2 finds it and hands the e-mail over; past the 30 s the cycle running on its
    // own sends it, applies the outcome and prints the receipt.
    engine.setIntervalloServer(1);
    // The engine leaves the pause once its properties, the printer state and the queue are in
    // place.
    engine.setServerInPausa(false);
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    // The file is there as soon as the first tick returns, with no event loop in between. The
    // second tick relies on it.
    ASSERT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("pdf/") + id + QStringLiteral(".pdf"))));
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    // Forty seconds carry the engine's clock past the 30 s wait, so the test need not sit through
    // it.
    VbDate::setScostamentoOrologio(40);
    // The result is kept and asserted later. Asserting here would leave the test on a timeout with
    // the engine still running and the clock still shifted.
    const bool fine = QTest::qWaitFor([&] { return eventi.contains("cedolino " + id); }, 60000);
    engine.setServerInPausa(true);
    // The pause does not mean that a cycle under way has ended, so the test waits for it before it
    // reads the engine's lists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.ServerOccupatoPerCicloInterno(); }, 10000));
    VbDate::setScostamentoOrologio(0);
    ASSERT_TRUE(fine) << eventi.join(u'\n').toStdString() << "\n" << righe.join(u'\n').toStdString();

    // How often progress is reported depends on timing, so it is left out of the order; that it
    // came at all is checked separately below.
    QStringList ordine;
    for (const QString& e : SenzaRipetizioni(eventi))
        if (e != QStringLiteral("avanzamento email"))
            ordine << e;
    const QStringList attesi{"accodato " + id, "selezionato " + id, "inizializza pdf " + id, "pagina pdf 1",
                             "termina pdf 0 1", "attesa pdf " + id, "stato " + id + " 1", "pdf creato " + id,
                             "inizializza email", "stato " + id + " 3", "termina email '' 0", "cedolino " + id};
    // Joined into single strings, a mismatch is reported line by line.
    EXPECT_EQ(ordine.join(u'\n').toStdString(), attesi.join(u'\n').toStdString());
    EXPECT_TRUE(eventi.contains(QStringLiteral("avanzamento email")));
    ObjDocumento* documento = engine.ListaEmail()->ItemDocumento(id);
    ASSERT_TRUE(documento);
    EXPECT_EQ(documento->StatoDocumento(), vlsdElaborato);

    const QList<QJsonObject> messaggi = sink.Attendi(1);
    // The checks below index the first message, so a different count must stop the test here.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(SinkSmtp::Destinatari(messaggi[0]), QStringList{QStringLiteral("luigi@esempio.it")});
    EXPECT_EQ(SinkSmtp::Valori(messaggi[0], QStringLiteral("Subject")), QStringList{QStringLiteral("Fattura")});
    const QJsonArray allegati = messaggi[0].value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_EQ(allegati.at(0)[QStringLiteral("filename")].toString(), id + QStringLiteral(".pdf"));
    // The attachment is decoded and written to a new file, so the text is read from what travelled
    // by mail and not from the engine's own PDF.
    const QString arrivato = cartella.scrivi(QStringLiteral("arrivato.pdf"),
                                             QByteArray::fromBase64(allegati.at(0)[QStringLiteral("data")].toString().toLatin1()));
    EXPECT_TRUE(StampanteDiProva::TestoPdf(arrivato).contains(QStringLiteral("Prima riga del corpo")));

    // The job is looked up by its title and by the id, which is new in each run, so a receipt left
    // by an earlier run is not picked up.
    const QString cedolino = MotoreCedoliniProva::RicevutoCon(QStringLiteral("Stampa cedolino del documento '%1'").arg(id), id);
    EXPECT_TRUE(cedolino.contains(QStringLiteral("Cedolino documento email")));
    // simplified() turns each run of blanks into one space, so the padding of the receipt's
    // columns does not matter.
    EXPECT_TRUE(cedolino.simplified().contains(QStringLiteral("| E S I T O : Inviato |")));
    engine.TerminaServer();
}
