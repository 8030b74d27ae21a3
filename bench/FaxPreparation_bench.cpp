// Preparing a fax on the host: the fax file from the engine's page TIFFs and then the 2-D T.4 stream of every page
// as a call sends it, as a process of its own, beside `tiffcp -c g3:2d` on the same pages; 20, 200 and 2,000
// pages. The pages are the engine's own fax pages of 66 text rows (1728 x 2156, G3 1-D), drawn by the fax pages
// benchmark's job.
#include "bench/Confronto.h"
#include "bench/lavori/Lavori.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_PreparazioneFax(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tiffcp")).isEmpty()) {
        state.SkipWithError("tiffcp non installato (libtiff-tools)");
        return;
    }
    const int pagine = int(state.range(0));
    QTemporaryDir cartella;
    const QString cartellaPagine = cartella.filePath(QStringLiteral("pagine"));
    QDir().mkpath(cartellaPagine);
    if (!ProcessoMisurato::Esegui(Lavori::Comando(QStringLiteral("velmora_lavori"), QStringLiteral("pagine-fax"),
                                                  {QString::number(pagine), cartellaPagine}))) {
        state.SkipWithError("pagine del fax non disegnate");
        return;
    }
    QStringList sorgenti;
    for (const QString& nome : QDir(cartellaPagine).entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name))
        sorgenti << QDir(cartellaPagine).filePath(nome);
    if (sorgenti.size() != pagine) {
        state.SkipWithError("pagine del fax mancanti");
        return;
    }
    const QString fileFax = cartella.filePath(QStringLiteral("FMJFileFax.fmf"));
    const QString uscita = cartella.filePath(QStringLiteral("uscita.tif"));
    const QStringList nostro = Lavori::Comando(QStringLiteral("velmora_lavori_fax"), QStringLiteral("preparazione-fax"),
                                               QStringList {fileFax} + sorgenti);
    const QStringList pari =
        QStringList {QStringLiteral("tiffcp"), QStringLiteral("-c"), QStringLiteral("g3:2d")} + sorgenti + QStringList {uscita};
    // each side writes a new file: replacing one costs the file system more (ext4 writes the data out first)
    Confronto::Coppie(
        state,
        [&] {
            QFile::remove(fileFax);
            return ProcessoMisurato::Esegui(nostro);
        },
        [&] {
            QFile::remove(uscita);
            return ProcessoMisurato::Esegui(pari);
        },
        pagine);
}

} // namespace

BENCHMARK(BM_PreparazioneFax)->ArgName("pagine")->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(9);
// a pair of 2,000 pages takes half a minute
BENCHMARK(BM_PreparazioneFax)->ArgName("pagine")->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);
