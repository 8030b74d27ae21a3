// Fax pages of 66 text rows (1728 pixels wide, 1 bit, one G3 TIFF each): the engine's drawing and coding as a
// process of its own against `enscript -B | gs -sDEVICE=tiffg3 -r204x196` on the same text, 200 and 2,000 pages.
#include "bench/Confronto.h"
#include "bench/TestoPagine.h"
#include "bench/lavori/Lavori.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace TestoPagine;

void BM_PagineFax(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("enscript")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) {
        state.SkipWithError("enscript o gs non installati");
        return;
    }
    const int pagine = int(state.range(0));
    QTemporaryDir cartella;
    const QString testo = cartella.filePath(QStringLiteral("pagine.txt"));
    QDir(cartella.path()).mkdir(QStringLiteral("velmora"));
    QDir(cartella.path()).mkdir(QStringLiteral("gs"));
    if (!ScriviFile(testo, pagine)) {
        state.SkipWithError("testo non scritto");
        return;
    }
    const QStringList nostro =
        Lavori::Comando(QStringLiteral("velmora_lavori"), QStringLiteral("pagine-fax"), {QString::number(pagine), cartella.filePath(QStringLiteral("velmora"))});
    const QString pari = QStringLiteral("enscript -B -q -L ") + QString::number(Righe) + QStringLiteral(" -p - '")
        + testo + QStringLiteral("' | gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=tiffg3 -r204x196 -sOutputFile='")
        + cartella.filePath(QStringLiteral("gs")) + QStringLiteral("/Pag_%04d.tif' -");
    Confronto::Coppie(
        state, [&] { return ProcessoMisurato::Esegui(nostro); }, [&] { return ProcessoMisurato::EseguiShell(pari); },
        pagine);
}

} // namespace

BENCHMARK(BM_PagineFax)->ArgName("pagine")->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
