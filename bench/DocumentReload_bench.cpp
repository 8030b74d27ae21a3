// Reloading the stored documents at engine start: 1,000 and 10,000 headers with their bodies on disk.
#include "bench/Confronto.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <optional>
#include <vector>

namespace {

// A working folder holding n documents: a third each of faxes, prints and e-mails.
void PreparaCartella(const QTemporaryDir& cartella, int documenti)
{
    // This engine only writes the model documents; it is destroyed on return, before a measured
    // engine opens the same folder.
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    const QString radice = cartella.path() + QStringLiteral("/FileDocumenti/");
    struct Modello {
        QByteArray testata, cdo, cdi;
        QString estensione;
    };
    std::vector<Modello> modelli;
    // Each call overwrites the same Prv_modello. That works because the braced list below is
    // evaluated left to right, so one import returns before the next file is written.
    const auto privato = [&](const FilePrivatoDiProva& file) {
        const QString nome = cartella.path() + QStringLiteral("/Prv_modello");
        QFile f(nome);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(file.bytes());
        return nome;
    };
    const auto leggi = [](const QString& nome) {
        QFile f(nome);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    ObjDocumento* fatti[] = {
        ProvaDocumenti::ImportaFax(lista, privato(FilePrivatoDiProva::Fax(QStringLiteral("M")))),
        ProvaDocumenti::ImportaStampa(lista, privato(FilePrivatoDiProva::Stampa(QStringLiteral("N")))),
        ProvaDocumenti::ImportaEmail(lista, privato(FilePrivatoDiProva::Email(QStringLiteral("P")))),
    };
    for (ObjDocumento* d : fatti) {
        // The contents are read into memory before the files are removed below; the last four
        // characters of the name keep the header's extension with its dot.
        modelli.push_back({leggi(d->FileDocumento()), leggi(d->FileCorpoOriginale()), leggi(d->FileCorpoImmagine()),
                           d->NomeFileDocumento().right(4)});
        // The models must not stay beside their copies: three extra headers would upset the count
        // that ricarica compares with documenti.
        QFile::remove(d->FileDocumento());
        QFile::remove(d->FileCorpoOriginale());
        QFile::remove(d->FileCorpoImmagine());
    }
    for (int i = 0; i < documenti; ++i) {
        // The remainder cycles through fax, print and e-mail, so 1,000 documents are 334 faxes,
        // 333 prints and 333 e-mails.
        const Modello& m = modelli[static_cast<size_t>(i % 3)];
        // Zero-padded to five digits: i = 42 gives 0B00042.
        const QString id = QStringLiteral("0B%1").arg(i, 5, 10, QLatin1Char('0'));
        QByteArray testata = m.testata;
        // vecchio begins at the ID line, so the position of its first CRLF is that line's length,
        // and the replacement swaps the line while keeping its terminator. The header must contain
        // this label.
        const QByteArray vecchio = testata.mid(testata.indexOf("\"ID documento\","));
        testata.replace(testata.indexOf("\"ID documento\","), vecchio.indexOf("\r\n"),
                        "\"ID documento\",\"" + id.toLatin1() + "\"");
        const auto scrivi = [](const QString& nome, const QByteArray& contenuto) {
            QFile f(nome);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(contenuto);
        };
        scrivi(radice + id + m.estensione, testata);
        scrivi(radice + QStringLiteral("FileCorpiOriginali/") + id + QStringLiteral(".cdo"), m.cdo);
        scrivi(radice + QStringLiteral("FileCorpiImmagini/") + id + QStringLiteral(".cdi"), m.cdi);
    }
}

// Sums user and system time of the whole process, so work done on other threads counts too.
double Processore()
{
    rusage uso {};
    ::getrusage(RUSAGE_SELF, &uso);
    const auto secondi = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secondi(uso.ru_utime) + secondi(uso.ru_stime);
}

// The stored documents reloaded into the engine's list, against the floor: the same header files opened, read
// whole and closed; by turns. The memory is the heap the reloaded list holds, "kib_documento" that per document.
void BM_RicaricaDocumenti(benchmark::State& state)
{
    const int documenti = static_cast<int>(state.range(0));
    QTemporaryDir cartella;
    PreparaCartella(cartella, documenti);
    const QString percorso = cartella.path();
    const QString radice = percorso + QStringLiteral("/FileDocumenti/");
    // Listed once, outside the timing. The bodies stay out because they lie in subfolders and
    // entryList does not descend.
    const QStringList testate = QDir(radice).entryList({QStringLiteral("*.h??")}, QDir::Files);
    std::vector<double> tenuti;
    const auto ricarica = [&]() -> std::optional<Consumo> {
        // Each round gets a fresh engine, prepared before the clock starts and destroyed after the
        // figures are taken, so neither step is timed.
        ObjVelmora engine;
        ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, percorso);
        const struct mallinfo2 prima = ::mallinfo2();
        QElapsedTimer orologio;
        orologio.start();
        const double processore = Processore();
        ProvaDocumenti::ControllaCaricaDocumenti(lista);
        Consumo consumo {orologio.nsecsElapsed() / 1e9, Processore() - processore, 0};
        // the heap's walk after the times: it takes milliseconds of its own on a large heap
        const struct mallinfo2 dopo = ::mallinfo2();
        // uordblks counts the bytes in use in malloc's arenas and hblkhd those in separately
        // mapped blocks; large allocations would be missed without the second.
        consumo.mib = (double(dopo.uordblks + dopo.hblkhd) - double(prima.uordblks + prima.hblkhd)) / 1048576.0;
        // A reload that finds another number of documents counts as a failure, which makes Coppie
        // skip the benchmark.
        if (lista.CountDocumenti() != documenti)
            return std::nullopt;
        // MiB to KiB per document: 20 MiB over 10,000 documents is 2.048.
        tenuti.push_back(consumo.mib * 1024.0 / documenti);
        return consumo;
    };
    const auto lettura = [&]() -> std::optional<Consumo> {
        QElapsedTimer orologio;
        orologio.start();
        const double processore = Processore();
        qsizetype byte = 0;
        for (const QString& nome : testate) {
            QFile f(radice + nome);
            if (f.open(QIODevice::ReadOnly))
                byte += f.readAll().size();
        }
        // Keeps the compiler from discarding the sum, whose value nothing else uses.
        benchmark::DoNotOptimize(byte);
        return Consumo {orologio.nsecsElapsed() / 1e9, Processore() - processore, 0};
    };
    // documenti is the divisor for the per-unit counters: a median of 50 ms over 1,000 documents
    // gives ms_documento_velmora = 0.05.
    Confronto::Coppie(state, ricarica, lettura, documenti, "documento");
    state.counters["kib_documento"] = Confronto::Mediana(tenuti);
}

// Manual time is needed because Coppie sets each iteration's time itself. With six iterations, an
// even number, each side goes first three times.
BENCHMARK(BM_RicaricaDocumenti)
    ->ArgName("documenti")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
