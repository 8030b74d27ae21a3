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
    if (!ScriviFile(testo, pagine)) {
        state.SkipWithError("testo non scritto");
        return;
    }
    // each run writes into a new folder, as the engine writes a document's pages into an emptied one; the
    // side's folder before goes first
    int giro = 0;
    const auto nuova = [&](const char* lato) {
        const QString nome = QLatin1String(lato);
        for (const QString& vecchia : QDir(cartella.path()).entryList({nome + QStringLiteral("-*")}, QDir::Dirs))
            QDir(cartella.filePath(vecchia)).removeRecursively();
        const QString percorso = cartella.filePath(QStringLiteral("%1-%2").arg(nome).arg(++giro));
        QDir().mkpath(percorso);
        return percorso;
    };
    Confronto::Coppie(
        state,
        [&] {
            return ProcessoMisurato::Esegui(Lavori::Comando(QStringLiteral("velmora_lavori"), QStringLiteral("pagine-fax"),
                                                            {QString::number(pagine), nuova("velmora")}));
        },
        [&] {
            return ProcessoMisurato::EseguiShell(
                QStringLiteral("enscript -B -q -L ") + QString::number(Righe) + QStringLiteral(" -p - '") + testo
                + QStringLiteral("' | gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=tiffg3 -r204x196 -sOutputFile='")
                + nuova("gs") + QStringLiteral("/Pag_%04d.tif' -"));
        },
        pagine);
}

} // namespace

BENCHMARK(BM_PagineFax)->ArgName("pagine")->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
