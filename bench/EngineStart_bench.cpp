#include "common/PasswordProtetta.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/DocumentiArchiviati.h"
#include "platform/fax/CandidatiSeriali.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Modello {
    QString id;
    QString testata;   // header name without the id
    enmTipoDocumento tipo;
};

const Modello modelli[] = {
    {QStringLiteral("0MODSTAMPA"), QStringLiteral(".hst"), vltdStampa},
    {QStringLiteral("0MODFAX"), QStringLiteral(".hfx"), vltdFax},
    {QStringLiteral("0MODEMAIL"), QStringLiteral(".hem"), vltdEmail},
};

QByteArray Leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Scrivi(const QString& file, const QByteArray& contenuto)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size();
}

// n stored documents in equal shares of the three channels: one document of each channel written by the
// document model, copied under new ids.
bool PreparaCartella(const QString& percorso, int n)
{
    QTemporaryDir modello;
    std::vector<DocumentoArchiviato> documenti;
    for (const Modello& m : modelli)
        documenti.push_back({m.id, m.tipo, vlsdInCoda});
    DocumentiArchiviati::Scrivi(modello.path(), documenti);
    // The documents are this installation's: its key reads the e-mails' protected passwords.
    const QString chiave = QLatin1String(PasswordProtetta::NomeFileChiave);
    if (!QFile::copy(modello.filePath(chiave), percorso + QLatin1Char('/') + chiave))
        return false;
    const QString da = modello.path() + QStringLiteral("/FileDocumenti");
    const QString a = percorso + QStringLiteral("/FileDocumenti");
    QDir().mkpath(a + QStringLiteral("/FileCorpiOriginali"));
    QDir().mkpath(a + QStringLiteral("/FileCorpiImmagini"));
    for (int i = 0; i < n; ++i) {
        const Modello& m = modelli[i % 3];
        const QByteArray vecchio = m.id.toLatin1();
        const QString id = QStringLiteral("0D%1").arg(i, 6, 10, QLatin1Char('0'));
        const QByteArray nuovo = id.toLatin1();
        const std::pair<QString, QString> file[] = {
            {QStringLiteral("/") + m.id + m.testata, QStringLiteral("/") + id + m.testata},
            {QStringLiteral("/FileCorpiOriginali/") + m.id + QStringLiteral(".cdo"),
             QStringLiteral("/FileCorpiOriginali/") + id + QStringLiteral(".cdo")},
            {QStringLiteral("/FileCorpiImmagini/") + m.id + QStringLiteral(".cdi"),
             QStringLiteral("/FileCorpiImmagini/") + id + QStringLiteral(".cdi")},
        };
        for (const auto& [origine, destinazione] : file)
            if (!Scrivi(a + destinazione, Leggi(da + origine).replace(vecchio, nuovo)))
                return false;
    }
    return true;
}

} // namespace

// One engine start on a working folder holding n stored documents; the stop is not timed.
static void BM_EngineStart(benchmark::State& state)
{
    QTemporaryDir cartella;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.filePath(QStringLiteral("impostazioni")));
    const int n = static_cast<int>(state.range(0));
    if (!cartella.isValid() || !PreparaCartella(cartella.path(), n)) {
        state.SkipWithError("cannot prepare the working folder");
        return;
    }
    // No serial port of the machine is probed for a modem: a port without one costs a fixed wait of its own.
    CandidatiSeriali::Imposta({cartella.filePath(QStringLiteral("nessun-modem"))});
    for (auto _ : state) {
        auto engine = std::make_unique<ObjVelmora>();
        engine->InizializzaServer(cartella.path(), QString(), false);
        state.PauseTiming();
        if (engine->ListaDocumenti()->CountDocumenti() != n)
            state.SkipWithError("documents not reloaded");
        engine.reset();
        state.ResumeTiming();
    }
    CandidatiSeriali::Imposta({});
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineStart)->ArgName("documenti")->Arg(10000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The floor of the start: the same header files opened, read whole and closed, in a loop.
static void BM_LetturaTestate(benchmark::State& state)
{
    QTemporaryDir cartella;
    const int n = static_cast<int>(state.range(0));
    if (!cartella.isValid() || !PreparaCartella(cartella.path(), n)) {
        state.SkipWithError("cannot prepare the working folder");
        return;
    }
    const QString documenti = cartella.path() + QStringLiteral("/FileDocumenti");
    const QStringList testate = QDir(documenti).entryList({QStringLiteral("*.h??")}, QDir::Files);
    for (auto _ : state) {
        qsizetype byte = 0;
        for (const QString& nome : testate)
            byte += Leggi(documenti + QLatin1Char('/') + nome).size();
        benchmark::DoNotOptimize(byte);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LetturaTestate)->ArgName("documenti")->Arg(10000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();
