// Every ".evl" of testdata/evl imported by a started engine gives the very files, log lines and temporary
// folder recorded in testdata/evl/filed/ (only the times of filing and the protected password differ by run).
// VELMORA_SCRIVI_ATTESI=1 records them anew.
#include "engine/server/ObjVelmora.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString cartellaEvl = QStringLiteral(VELMORA_TESTDATA "/evl");
// Lies inside the input folder, but the listing of "*.evl" does not go into subfolders, so
// recorded files are not imported.
const QString cartellaAttesi = cartellaEvl + QStringLiteral("/filed");

// A file that cannot be opened gives a marker text instead of empty bytes, so it is not mistaken
// for an empty file.
QByteArray Leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// The lines that hold the moment of filing, and the password protected under a fresh nonce.
QByteArray SenzaIstanti(QByteArray testata)
{
    // The quoted key is kept and its value masked. The replacement writes its own \r, in place of
    // the one taken with the value.
    static const QRegularExpression istanti(
        QStringLiteral("^(\"(Ora documento inserito|Ora documento in coda|Password account[^\"]*)\"),.*$"),
        QRegularExpression::MultilineOption);
    // Latin-1 maps each byte to one character and back, so bytes outside the masked values come
    // through unchanged.
    QString testo = QString::fromLatin1(testata);
    testo.replace(istanti, QStringLiteral("\\1,<varia>\r"));
    return testo.toLatin1();
}

// Relative name -> bytes of every file below the folder (hidden ones included).
std::map<QString, QByteArray> Contenuto(const QString& cartella)
{
    std::map<QString, QByteArray> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QByteArray dati = Leggi(percorso);
        // Masking is limited to these three kinds of file; the others are compared byte for byte.
        if (percorso.endsWith(u".hfx") || percorso.endsWith(u".hst") || percorso.endsWith(u".hem"))
            dati = SenzaIstanti(dati);
        file[QDir(cartella).relativeFilePath(percorso)] = dati;
    }
    return file;
}

} // namespace

TEST(ImportazioneIdentica, IDocumentiIlLogELaCartellaTemporaneaSonoQuelliRegistrati)
{
    CartellaTemporanea cartella;
    // Set before the engine exists, so that it neither reads nor changes the user's own settings.
    // Each format has its own path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    const QString lavoro = cartella.file(QStringLiteral("lavoro"));
    QDir().mkpath(lavoro);
    QStringList righe;   // outlives the engine, whose stop still logs
    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    // Connected after the start, so the start's own lines stay out of the comparison. The working
    // folder is replaced because its path differs at each run.
    QObject::connect(ProvaObjVelmora::objLog(engine), &ObjLogs::ObjLogsAventoAccodato, &engine,
                     [&](const QString& t, LogTipiEventi tipo) {
                         righe << QString::number(tipo) + QLatin1Char(' ') + QString(t).replace(lavoro, QStringLiteral("<lavoro>"));
                     },
                     Qt::DirectConnection);
    QStringList esiti;
    // Sorted by name, to keep the outcomes and the log in the same order at each run.
    for (const QString& nome : QDir(cartellaEvl).entryList({QStringLiteral("*.evl")}, QDir::Files, QDir::Name)) {
        // The import gets a copy, so the test data stays as it is whatever happens to the arriving
        // file.
        const QString arrivo = cartella.scrivi(QStringLiteral("arrivo/") + nome, Leggi(cartellaEvl + QLatin1Char('/') + nome));
        esiti << nome + QStringLiteral(" ") + QString::number(engine.ImportaFileEvl(arrivo));
    }
    std::map<QString, QByteArray> trovati = Contenuto(lavoro + QStringLiteral("/FileDocumenti"));
    for (const auto& [nome, dati] : Contenuto(lavoro + QStringLiteral("/TmpVelSrv")))
        trovati[QStringLiteral("TmpVelSrv/") + nome] = dati;
    // Outcomes and log join the map as if they were files, so one comparison covers them too.
    trovati[QStringLiteral("esiti.txt")] = esiti.join(u'\n').toUtf8() + '\n';
    trovati[QStringLiteral("log.txt")] = righe.join(u'\n').toUtf8() + '\n';
    std::erase_if(trovati, [](const auto& f) { return f.first.startsWith(u"Logs/"); });   // records carry times

    if (qEnvironmentVariableIsSet("VELMORA_SCRIVI_ATTESI")) {
        // Cleared first, or a file no longer produced would stay among the expected ones.
        QDir(cartellaAttesi).removeRecursively();
        for (const auto& [nome, dati] : trovati) {
            const QString file = cartellaAttesi + QLatin1Char('/') + nome;
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(dati);
        }
        // Skipped, so that a recording run does not count as a passed comparison.
        GTEST_SKIP() << "expected files recorded";
    }
    std::map<QString, QByteArray> attesi;
    QDirIterator it(cartellaAttesi, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        attesi[QDir(cartellaAttesi).relativeFilePath(percorso)] = Leggi(percorso);
    }
    // Without recorded files the test stops here, instead of reporting each file found as
    // unexpected.
    ASSERT_FALSE(attesi.empty());
    for (const auto& [nome, dati] : attesi) {
        SCOPED_TRACE(nome.toStdString());
        // Must stop the test on a missing name, as at() below would throw.
        ASSERT_TRUE(trovati.count(nome));
        EXPECT_EQ(trovati.at(nome).toStdString(), dati.toStdString());
    }
    // The other direction: a file produced but not recorded is an error as well.
    for (const auto& [nome, dati] : trovati)
        EXPECT_TRUE(attesi.count(nome)) << "unexpected " << nome.toStdString();
}
