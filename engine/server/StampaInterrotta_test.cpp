// An engine killed (SIGKILL) while it prints, before a document's job is created, once CUPS holds the job but
// not its pages, after CUPS took the job and before the document's new state is saved, after that save, or at a
// moment chosen at random: the next start prints the rest, and the printer receives every document exactly once.
#include "components/log/ObjLogs.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/FiglioDiProva.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/CupsJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

constexpr int documenti = 4;
const char* const cartellaFiglio = "VELMORA_PROVA_STAMPA_FIGLIO";
const char* const puntoFiglio = "VELMORA_PROVA_STAMPA_PUNTO";        // where the child kills itself
const char* const documentoFiglio = "VELMORA_PROVA_STAMPA_DOCUMENTO";  // at which document (1-based)

// The documents of a trial: ids and job names of its own, as the printer keeps the jobs of every trial.
QString Id(const QString& prova, int n) { return prova + QString::number(n); }
QString NomeLavoro(const QString& prova, int n) { return QStringLiteral("mario Bolla ") + Id(prova, n); }

QByteArray FileEvl(const QString& prova)
{
    QByteArray evl;
    for (int n = 1; n <= documenti; ++n)
        evl += EvlStampa::Documento(Id(prova, n), QStringLiteral("Bolla ") + Id(prova, n), StampanteDiProva::Coda(), false,
                                    "Riga della bolla " + QByteArray::number(n) + "\r\n");
    return evl;
}

// The engine in a child process, on the folder "lavoro" of the trial; it says "via" once started.
std::unique_ptr<QProcess> AvviaFiglio(const QString& lavoro, const QString& punto = {}, int documento = 0)
{
    return FiglioDiProva::Avvia(QStringLiteral("StampaInterrotta.ProcessoFiglio"),
                                {{cartellaFiglio, lavoro},
                                 {puntoFiglio, punto},
                                 {documentoFiglio, QString::number(documento)}});
}

// For each document of the trial, the jobs CUPS holds that it received whole and did not cancel (each will
// print); their tokens end with the documents' ids.
QList<int> LavoriRicevuti(const QString& prova)
{
    QList<int> ricevuti(documenti + 1, 0);
    const auto lavori = CupsJob::LavoriConGettone(StampanteDiProva::Coda());
    EXPECT_TRUE(lavori);
    for (const LavoroConGettone& l : lavori.value_or(QList<LavoroConGettone>())) {
        const QString id = l.gettone.section(u'/', 2);
        for (int n = 1; n <= documenti; ++n)
            if (id.endsWith(Id(prova, n)) && l.documenti >= 1 && l.stato != 7 && l.stato != 8)
                ++ricevuti[n];
    }
    return ricevuti.mid(1);
}

// The trial's jobs that a kill left waiting for their pages: CUPS would keep them for minutes, counted in the
// queue that the other tests share, so they are cancelled.
void AnnullaLavoriSenzaPagine(const QString& prova)
{
    const QString coda = StampanteDiProva::Coda();
    for (const LavoroConGettone& l : CupsJob::LavoriConGettone(coda).value_or(QList<LavoroConGettone>())) {
        if (l.gettone.contains(prova) && l.documenti == 0 && l.stato < 7) {
            EXPECT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, coda.toUtf8().constData(), l.id, 0), IPP_STATUS_OK)
                << cupsLastErrorString();
        }
    }
}

} // namespace

TEST(StampaInterrotta, ProcessoFiglio)
{
    const QString lavoro = qEnvironmentVariable(cartellaFiglio);
    if (lavoro.isEmpty())
        GTEST_SKIP() << "runs only as the child of the crash trials";
    FiglioDiProva::Impostazioni(lavoro);
    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    ASSERT_TRUE(engine.ServerInizializzato());
    engine.ProprietaStampa()->setServizioStampaAbilitato(true);
    engine.ProprietaStampa()->setTempoEliminazioneStampeEffettuate(600);
    CampiStampante campi;
    campi.PrinterName = StampanteDiProva::Coda();
    ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(engine), campi);

    const QString punto = qEnvironmentVariable(puntoFiglio);
    const int bersaglio = qEnvironmentVariableIntValue(documentoFiglio);
    int conta = 0;
    const auto forse = [&] {
        if (++conta == bersaglio)
            std::raise(SIGKILL);
    };
    if (punto == QLatin1String("prima"))
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAperturaJobDiStampa, forse);
    else if (punto == QLatin1String("durante"))
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampa, [&](qint32, ObjDocumento*, bool&) { forse(); });
    else if (punto == QLatin1String("consegnato"))
        QObject::connect(ProvaObjVelmora::objLog(engine), &ObjLogs::ObjLogsAventoAccodato, [&](const QString& riga) {
            if (riga.startsWith(QStringLiteral("Il documento è stato stampato correttamente")))
                forse();
        });
    else if (punto == QLatin1String("salvato"))
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, [&](ObjDocumento* d, enmStatoDocumento) {
            if (d->StatoDocumento() == vlsdElaborato)
                forse();
        });

    // the first start takes the file; a restart finds its documents on disk
    const QString arrivo = lavoro + QStringLiteral("/../arrivo.evl");
    if (QFileInfo::exists(arrivo)) {
        ASSERT_EQ(engine.ImportaFileEvl(arrivo), vleiImportato);
        ASSERT_TRUE(QFile::rename(arrivo, arrivo + QStringLiteral(".preso")));
    }
    std::fputs("via\n", stdout);
    std::fflush(stdout);
    QElapsedTimer tempo;
    tempo.start();
    while (engine.ListaStampe()->StampeEffettuate()->CountDocumenti() < documenti && tempo.elapsed() < 120000)
        ProvaObjVelmora::TimerServer_TimerEvent(engine);
    EXPECT_EQ(engine.ListaStampe()->StampeEffettuate()->CountDocumenti(), documenti);
    EXPECT_EQ(engine.ListaStampe()->CountDocumenti(), documenti);
    engine.TerminaServer();
}

TEST(StampaInterrotta, UccisoMentreStampaOgniDocumentoArrivaUnaVolta)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
    struct Prova {
        const char* punto;   // "" for a kill from outside at a random moment
        int documento;
    };
    // the reference run comes first: it times the printing for the kills at random moments
    const Prova prove[] = {{"", 0},        {"prima", 2}, {"durante", 3}, {"consegnato", 1}, {"consegnato", 4},
                           {"salvato", 3}, {"", -1},     {"", -1},       {"", -1}};
    qint64 durata = 0;
    QStringList daRicevere;   // every trial's documents are awaited at the printer too, at the end: the queue
                              // the other tests share is left empty
    for (const Prova& p : prove) {
        CartellaTemporanea cartella;
        QDir(cartella.path()).mkpath(QStringLiteral("lavoro"));
        const QString lavoro = cartella.file(QStringLiteral("lavoro"));
        const QString prova = QStringLiteral("K%1N").arg(QRandomGenerator::global()->bounded(100000000));
        cartella.scrivi(QStringLiteral("arrivo.evl"), FileEvl(prova));
        qint64 attesa = -1;
        if (p.documento < 0)
            attesa = QRandomGenerator::global()->bounded(std::max<qint64>(durata, 10));
        SCOPED_TRACE(QStringLiteral("kill %1 at document %2, %3 ms").arg(QString::fromLatin1(p.punto)).arg(p.documento).arg(attesa).toStdString());

        std::unique_ptr<QProcess> figlio = AvviaFiglio(lavoro, QString::fromLatin1(p.punto), p.documento);
        QElapsedTimer tempo;
        tempo.start();
        if (attesa >= 0) {
            QThread::msleep(static_cast<unsigned long>(attesa));
            figlio->kill();
        }
        ASSERT_TRUE(figlio->waitForFinished(180000));
        if (p.documento == 0) {
            durata = tempo.elapsed();
            ASSERT_EQ(figlio->exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(figlio->exitCode(), 0) << figlio->readAllStandardOutput().toStdString();
        } else {
            // a kill from outside may come after the end
            if (p.documento > 0) {
                EXPECT_EQ(figlio->exitStatus(), QProcess::CrashExit);
            }
            // the restart prints what is left
            figlio = AvviaFiglio(lavoro);
            ASSERT_TRUE(figlio->waitForFinished(180000));
            ASSERT_EQ(figlio->exitCode(), 0) << figlio->readAllStandardOutput().toStdString();
        }
        EXPECT_EQ(LavoriRicevuti(prova), QList<int>(documenti, 1));
        AnnullaLavoriSenzaPagine(prova);
        daRicevere << prova;
    }
    for (const QString& prova : daRicevere) {
        for (int n = 1; n <= documenti; ++n) {
            const QString nome = NomeLavoro(prova, n);
            ASSERT_TRUE(StampanteDiProva::AttendiArrivo(nome)) << nome.toStdString();
            EXPECT_EQ(StampanteDiProva::Arrivi(nome), 1) << nome.toStdString();
        }
    }
}
