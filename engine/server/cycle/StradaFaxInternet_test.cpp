/*
 * Takes three faxes from one EVL file through an engine that makes page images, a client that
 * publishes them, and a service that answers with outcomes. All ticks are called by hand and the
 * clock is set by offset, so each tick's events can be compared exactly. A and C share a number
 * and go out together; B follows alone and gets no answer. The published files, the summary file,
 * the log and the printed receipts are checked between ticks, and each stage builds on the one
 * before.
 */
#include "common/Cp1252.h"
#include "common/VbDate.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/testsupport/ProvaCedolini.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/cycle/testsupport/ClienteFaxInternet.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray Fax(const QString& id, const QString& numero)
{
    return EvlFax::Documento(id, numero);
}

QStringList RigheRiepilogo(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened gives an empty list, so the comparison with the expected rows
    // fails.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList righe = Cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // Each row ends with CR LF, so the split leaves an empty piece at the end: two rows give three
    // pieces. An empty file still gives one piece, so there is always one to remove.
    righe.removeLast();
    return righe;
}

} // namespace

TEST(StradaFaxInternet, TreFaxDallEvlAlServizioEAllaStampante)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    // the day's summary changes at midnight: the run starts at ten in the morning, whatever the hour
    const qint64 alleDieci = QDateTime::currentDateTime().secsTo(QDateTime(QDate::currentDate(), QTime(10, 0)));
    // The offset is negative after ten and positive before: 7200 at 08:00, -14400 at 14:00. It is
    // set before the engine exists, so the engine starts on the shifted clock.
    VbDate::setScostamentoOrologio(alleDieci);
    CartellaTemporanea cartella;
    for (const char* c : {"lavoro", "pubblicazione", "riepilogo", "arrivo"})
        QDir(cartella.path()).mkpath(QString::fromLatin1(c));
    const QString pubblicazione = cartella.file(QStringLiteral("pubblicazione"));
    const QString arrivo = cartella.file(QStringLiteral("arrivo"));
    ObjVelmora engine;
    engine.InizializzaServer(cartella.file(QStringLiteral("lavoro")), QString(), false);
    // other tests share the test printer: its queue as read at the start must not hold the receipts back
    CampiStampante libera;
    libera.PrinterName = StampanteDiProva::Coda();
    ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), libera);
    CProprietaFax& fax = *engine.ProprietaFax();
    fax.setServizioFaxModemAbilitato(true);
    // The engine makes the page images and sends nothing by modem; its log, checked below, calls
    // the sending simulated.
    fax.setCreaSoloImmagini(true);
    fax.setPercorsoPubblicazioneRiepilogo(cartella.file(QStringLiteral("riepilogo")));
    fax.setStampaCedolinoFax(vlscfSempre);
    fax.setNomeStampanteCedolinoFax(StampanteDiProva::Coda());
    fax.setCopiaCartaceaFax(vlcfSempre);
    // Both printers are needed: A ends as sent and C as rejected, and a paper copy is expected for
    // each.
    fax.setNomeStampanteFaxInviati(StampanteDiProva::Coda());
    fax.setNomeStampanteFaxRespinti(StampanteDiProva::Coda());
    fax.setStampaCedolinoPeriodico(true);
    fax.setIntervalloCedolinoPeriodico(16777215);
    fax.setNomeStampanteCedolinoPeriodico(StampanteDiProva::Coda());
    fax.setTempoEliminazioneFaxRespinti(2);

    QStringList eventi;
    // The client writes into the same list: the "immagini" and "pubblicati" entries come from it,
    // as no handler below adds them.
    ClienteFaxInternet cliente(engine, pubblicazione, arrivo, eventi);
    const auto righe = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, &engine,
                     [&](ObjDocumento* d) { eventi << QStringLiteral("accodato ") + d->IdDocumento(); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, &engine,
                     [&](ObjDocumento* d, bool&) { eventi << QStringLiteral("selezionato ") + d->IdDocumento(); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, &engine, [&](ObjDocumento* d, enmStatoDocumento) {
        eventi << QStringLiteral("stato %1 %2").arg(d->IdDocumento()).arg(int(d->StatoDocumento()));
    });
    QObject::connect(&engine, &ObjVelmora::ObjVelmoraRiepilogoFaxPubblicato, &engine,
                     [&](const QString&, const QString&) { eventi << QStringLiteral("riepilogo"); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCedolino, &engine,
                     [&](ObjDocumento* d) { eventi << QStringLiteral("cedolino ") + d->IdDocumento(); });
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCopiaCartacea, &engine,
                     [&](ObjDocumento* d) { eventi << QStringLiteral("copia ") + d->IdDocumento(); });

    // Ids no earlier run used: the test printer keeps its jobs.
    const QString base = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString a = base + u'A', b = base + u'B', c = base + u'C';
    // A and C have the same number and B, between them, another, so a batch by number has to pass
    // over B.
    const QString evl = cartella.scrivi(QStringLiteral("fax.evl"), Fax(a, QStringLiteral("1234567"))
                                                                      + Fax(b, QStringLiteral("7654321"))
                                                                      + Fax(c, QStringLiteral("1234567")));
    ASSERT_EQ(engine.ImportaFileEvl(evl), vleiImportato);
    // The engine puts a 0 in front of these ids: 123456A becomes 0123456A.
    const QString ka = u'0' + a, kb = u'0' + b, kc = u'0' + c;
    // The summary pads ids to nine characters: 0123456A becomes 00123456A.
    const auto id9 = [](const QString& id) { return (QStringLiteral("000000000") + id).right(9); };
    ASSERT_EQ(eventi, (QStringList{"accodato " + ka, "accodato " + kb, "accodato " + kc}));

    // The first tick runs turn 2 for the batch of A and C (one number), then turn 5 in the same tick.
    eventi.clear();
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    // Both faxes of the batch are selected before the first image is made. B stays queued,
    // although it was imported before C.
    EXPECT_EQ(eventi.mid(0, 7), (QStringList{"selezionato " + ka, "selezionato " + kc, "immagini " + ka, "stato " + ka + " 2",
                                              "immagini " + kc, "stato " + kc + " 2", "pubblicati 1"}));
    EXPECT_EQ(eventi.mid(7), QStringList{"riepilogo"});
    const QString riepilogo = cartella.file(QStringLiteral("riepilogo/VlCRiepilogo.txt"));
    QStringList stati;
    // Nine characters of id and two of state make eleven; the rest of the row is not compared.
    for (const QString& riga : RigheRiepilogo(riepilogo))
        stati << riga.left(11);
    // The summary lists the whole queue in import order, so B appears too, with 00 because it has
    // not gone out yet.
    EXPECT_EQ(stati, (QStringList{id9(ka) + "02", id9(kb) + "00", id9(kc) + "02"}));
    EXPECT_TRUE(QFileInfo::exists(pubblicazione + u'/' + ka + QStringLiteral(".ifr")));
    EXPECT_TRUE(QFileInfo::exists(pubblicazione + u'/' + ka + u'/' + ka + QStringLiteral(".ifp")));
    for (const QString& id : {ka, kc}) {
        EXPECT_EQ(righe->count(QStringLiteral("TimerServer_TimerEvent> Invio fax simulato per il documento '%1'").arg(id)), 1);
        ObjDocumento* d = engine.ListaFax()->ItemDocumento(id);
        // At least one page is required, or the equality below would also hold for 0 and 0.
        EXPECT_GE(d->Pagine()->CountPagine(), 1);
        EXPECT_EQ(d->DatiFaxModem()->PagineInviate(), d->Pagine()->CountPagine()) << id.toStdString();
    }

    // The service answers for A and C alone; the client hands the outcomes over at the idle turn of the next
    // tick, in which B goes out alone and turn 5 has already reported it published.
    ServizioFaxInternet servizio;
    // The returned list shows that the service found both faxes to answer.
    EXPECT_EQ(servizio.Rispondi(pubblicazione, {{ka, {true, QString()}}, {kc, {false, QStringLiteral("Numero non raggiungibile")}}}),
              (QStringList{ka, kc}));
    // The list is emptied before the tick, so the comparison covers this tick alone.
    eventi.clear();
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    // B's whole passage comes before the outcomes of A and C, because the client hands them over
    // at the idle turn. A ends in 3, C in 4.
    EXPECT_EQ(eventi, (QStringList{"selezionato " + kb, "immagini " + kb, "stato " + kb + " 2", "pubblicati 1", "riepilogo",
                                   "stato " + ka + " 3", "stato " + kc + " 4"}));
    EXPECT_EQ(engine.ListaFax()->ItemDocumento(kc)->ErroreDocumento(), QStringLiteral("Numero non raggiungibile"));
    // An answered fax leaves no published files behind, while B's stay because it still waits for
    // its outcome.
    EXPECT_FALSE(QFileInfo::exists(pubblicazione + u'/' + ka + QStringLiteral(".ifr")));
    EXPECT_FALSE(QFileInfo::exists(pubblicazione + u'/' + ka));
    EXPECT_TRUE(QFileInfo::exists(pubblicazione + u'/' + kb + QStringLiteral(".ifr")));
    // Outcome files must be gone from both folders once handed over, or a later tick could find
    // them again.
    EXPECT_TRUE(QDir(arrivo).isEmpty());
    EXPECT_TRUE(QDir(pubblicazione).entryList({QStringLiteral("*.nef")}, QDir::Files).isEmpty());

    // An hour on, turn 5 reports 03 and 04 and prints receipts, copies and the periodic receipt; a further tick
    // prints nothing again.
    VbDate::setScostamentoOrologio(alleDieci + 3600);
    eventi.clear();
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    const QStringList stampe = {"cedolino " + ka, "cedolino " + kc, "copia " + ka, "copia " + kc};
    // A count of one after two ticks shows both that the print was made and that the second tick
    // did not repeat it.
    for (const QString& stampa : stampe)
        EXPECT_EQ(eventi.count(stampa), 1) << stampa.toStdString();
    EXPECT_EQ(righe->count(QStringLiteral("StampaCedoliniPeriodico> Stampa cedolino fax completata")), 1);
    stati.clear();
    // The summary file grows: the first tick wrote three rows and the second one row for B, so the
    // new ones start after four.
    for (const QString& riga : RigheRiepilogo(riepilogo).mid(4))
        stati << riga.left(11);
    EXPECT_EQ(stati, (QStringList{id9(ka) + "03", id9(kc) + "04"}));
    const QString cedolinoA = MotoreCedoliniProva::RicevutoCon(QStringLiteral("Stampa cedolino del documento '%1'").arg(ka), ka);
    EXPECT_TRUE(cedolinoA.simplified().contains(QStringLiteral("| E S I T O : Inviato |")));
    // The periodic receipt's title holds no document id, so the job is found by C's id in its
    // text.
    const QString periodico = MotoreCedoliniProva::RicevutoCon(QStringLiteral("Stampa cedolino periodico fax"), kc);
    EXPECT_TRUE(periodico.simplified().contains(QStringLiteral("|Numero non raggiungibile |")));
    // B is still waiting after an hour; this is the starting point for the last step.
    EXPECT_EQ(engine.ListaFax()->ItemDocumento(kb)->StatoDocumento(), vlsdInConferma);

    // B never gets its outcome: three days on, past the two days of the rejected faxes, maintenance rejects it.
    VbDate::setScostamentoOrologio(alleDieci + 3 * 86400);
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    // The clock is put back before the checks, so a failed assertion does not leave the shift to
    // later tests in this process.
    VbDate::setScostamentoOrologio(0);
    ObjDocumento* perso = engine.ListaFax()->ItemDocumento(kb);
    // The lost fax must still be in the list: maintenance rejects it here and does not remove it.
    ASSERT_NE(perso, nullptr);
    EXPECT_EQ(perso->StatoDocumento(), vlsdRespinto);
    EXPECT_EQ(perso->ErroreDocumento(), QStringLiteral("SpostaFaxInConferma> Il file 'nef' del documento non è arrivato "
                                                       "in tempo utile. Il documento si presume perso"));
    engine.TerminaServer();
}
