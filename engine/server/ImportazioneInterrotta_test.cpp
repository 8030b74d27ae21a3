// An import killed at any moment (SIGKILL) leaves each document whole or absent and the arriving file in place;
// the next start clears what the import left half done, and a second import of the same file ends with every
// document filed once, whole.
#include "engine/document/ColListaDocumenti.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/FiglioDiProva.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int documenti = 100;
const char* const cartellaFiglio = "VELMORA_PROVA_IMPORTAZIONE_FIGLIO";

QByteArray FileEvl()
{
    QFile modello(QStringLiteral(VELMORA_TESTDATA "/evl/stampa_1.0.4.evl"));
    EXPECT_TRUE(modello.open(QIODevice::ReadOnly));
    const QByteArray documento = modello.readAll();
    QByteArray file;
    for (int i = 0; i < documenti; ++i)
        file += QByteArray(documento).replace("[IDDocumento]=STA104", "[IDDocumento]=K" + QByteArray::number(i));
    return file;
}

// The engine in a child process: it says "via" as the import begins.
std::unique_ptr<QProcess> AvviaFiglio(const QString& lavoro)
{
    return FiglioDiProva::Avvia(QStringLiteral("ImportazioneInterrotta.ProcessoFiglio"), {{cartellaFiglio, lavoro}});
}

// Body files by name, and the header names, of a working folder.
struct Archivio {
    std::map<QString, QByteArray> corpi;
    QStringList testate;
};

Archivio Leggi(const QString& lavoro)
{
    Archivio a;
    for (const char* cartella : {"FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini"}) {
        const QDir dir(lavoro + QLatin1Char('/') + QLatin1String(cartella));
        for (const QString& nome : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(nome));
            f.open(QIODevice::ReadOnly);
            a.corpi[QLatin1String(cartella) + QLatin1Char('/') + nome] = f.readAll();
        }
    }
    a.testate = QDir(lavoro + QStringLiteral("/FileDocumenti")).entryList(QDir::Files);
    return a;
}

} // namespace

TEST(ImportazioneInterrotta, ProcessoFiglio)
{
    const QString lavoro = qEnvironmentVariable(cartellaFiglio);
    if (lavoro.isEmpty())
        GTEST_SKIP() << "runs only as the child of the crash trials";
    FiglioDiProva::Impostazioni(lavoro);
    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    std::fputs("via\n", stdout);
    std::fflush(stdout);
    EXPECT_EQ(engine.ImportaFileEvl(lavoro + QStringLiteral("/../arrivo.evl")), vleiImportato);
}

TEST(ImportazioneInterrotta, UccisoInOgniMomentoNessunDocumentoPersoDoppioOAMeta)
{
    const QByteArray evl = FileEvl();
    const auto prepara = [&](CartellaTemporanea& cartella) {
        QDir().mkpath(cartella.file(QStringLiteral("lavoro")));
        cartella.scrivi(QStringLiteral("arrivo.evl"), evl);
        return cartella.file(QStringLiteral("lavoro"));
    };

    // The reference: the same file imported without a kill, timed.
    CartellaTemporanea riferimento;
    const QString lavoroRiferimento = prepara(riferimento);
    std::unique_ptr<QProcess> figlio = AvviaFiglio(lavoroRiferimento);
    QElapsedTimer tempo;
    tempo.start();
    ASSERT_TRUE(figlio->waitForFinished(120000));
    const qint64 durata = std::max<qint64>(tempo.elapsed(), 10);
    ASSERT_EQ(figlio->exitCode(), 0) << figlio->readAllStandardError().toStdString();
    const Archivio atteso = Leggi(lavoroRiferimento);
    ASSERT_EQ(atteso.testate.size(), documenti);
    ASSERT_EQ(atteso.corpi.size(), size_t(2 * documenti));

    for (int prova = 0; prova < 20; ++prova) {
        const qint64 attesa = QRandomGenerator::global()->bounded(durata + durata / 5);
        SCOPED_TRACE(QStringLiteral("trial %1, killed after %2 ms of %3").arg(prova).arg(attesa).arg(durata).toStdString());
        CartellaTemporanea cartella;
        const QString lavoro = prepara(cartella);
        figlio = AvviaFiglio(lavoro);
        QThread::msleep(static_cast<unsigned long>(attesa));
        figlio->kill();
        figlio->waitForFinished();
        ASSERT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("arrivo.evl"))));

        // each document on disk is whole: the next start reloads it; a broken set goes to the quarantine
        FiglioDiProva::Impostazioni(lavoro);
        {
            ObjVelmora engine;
            engine.InizializzaServer(lavoro, QString(), false);
            const qint32 prima = engine.ListaDocumenti()->CountDocumenti();
            EXPECT_EQ(engine.ImportaFileEvl(cartella.file(QStringLiteral("arrivo.evl"))), vleiImportato);
            EXPECT_EQ(engine.ListaDocumenti()->CountDocumenti(), documenti) << prima << " reloaded";
            engine.TerminaServer();
        }
        const Archivio trovato = Leggi(lavoro);
        EXPECT_EQ(trovato.testate, atteso.testate);
        EXPECT_TRUE(trovato.corpi == atteso.corpi);
        // what the killed import left is gone, not kept for an operator: its arriving file was still there
        EXPECT_EQ(QDir(lavoro + QStringLiteral("/FileDocumenti/Quarantena")).entryList(QDir::Files | QDir::Hidden),
                  QStringList());
        for (const char* cartella : {"FileDocumenti", "FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini"})
            EXPECT_EQ(QDir(lavoro + QLatin1Char('/') + QLatin1String(cartella)).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
                      QStringList());
    }
}
