#include "bench/Confronto.h"
#include "common/PasswordProtetta.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/DocumentiArchiviati.h"
#include "platform/fax/CandidatiSeriali.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <optional>
#include <vector>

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

// The heap the process holds now, in bytes.
double HeapTenuto()
{
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

} // namespace

// One engine start on a working folder holding 1,000 or 10,000 stored documents, against its floor: the same
// header files opened, read whole and closed, in a loop; by turns, the stop not timed. The memory is what the
// started engine holds (its heap, with the documents loaded, beside nothing for the loop), "kib_documento" that
// over the documents.
static void BM_EngineStart(benchmark::State& state)
{
    QTemporaryDir cartella;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.filePath(QStringLiteral("impostazioni")));
    const int n = static_cast<int>(state.range(0));
    if (!cartella.isValid() || !PreparaCartella(cartella.path(), n)) {
        state.SkipWithError("cannot prepare the working folder");
        return;
    }
    const QString documenti = cartella.path() + QStringLiteral("/FileDocumenti");
    const QStringList testate = QDir(documenti).entryList({QStringLiteral("*.h??")}, QDir::Files);
    // No serial port of the machine is probed for a modem: a port without one costs a fixed wait of its own.
    CandidatiSeriali::Imposta({cartella.filePath(QStringLiteral("nessun-modem"))});
    std::vector<double> tenuti;
    const auto avvio = [&]() -> std::optional<Consumo> {
        const double heap = HeapTenuto();
        QElapsedTimer orologio;
        orologio.start();
        const double processore = ProcessoMisurato::Processore();
        auto engine = std::make_unique<ObjVelmora>();
        engine->InizializzaServer(cartella.path(), QString(), false);
        Consumo consumo {orologio.nsecsElapsed() / 1e9, ProcessoMisurato::Processore() - processore,
                         (HeapTenuto() - heap) / 1048576.0};
        const bool caricati = engine->ListaDocumenti()->CountDocumenti() == n;
        engine.reset();
        if (!caricati)
            return std::nullopt;
        tenuti.push_back(consumo.mib * 1024.0 / n);
        return consumo;
    };
    const auto lettura = [&]() -> std::optional<Consumo> {
        return ProcessoMisurato::LetturaNuda(documenti, testate);
    };
    Confronto::Coppie(state, avvio, lettura, n, "documento");
    state.counters["kib_documento"] = Confronto::Mediana(tenuti);
    CandidatiSeriali::Imposta({});
}
BENCHMARK(BM_EngineStart)
    ->ArgName("documenti")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
