// Fax pages of 66 text rows (1728 pixels wide, 1 bit, one G3 TIFF each): the engine's page road (the page's text
// file read, its commands built, drawn on the format's background, coded and saved) as a process of its own
// against `enscript -B | gs -sDEVICE=tiffg3 -r204x196` on the same text, 200 and 2,000 pages.
#include "bench/Confronto.h"
#include "bench/TestoPagine.h"
#include "bench/lavori/Lavori.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace TestoPagine;

// The pages' text files as the engine cuts a document into them (Pag_NNN.txt: a row's number and its text a line).
bool ScriviPagine(const QString& cartella, int pagine)
{
    for (int p = 0; p < pagine; ++p) {
        QByteArray testo;
        for (int r = 0; r < Righe; ++r)
            testo += QByteArray::number(r + 1) + ",\"" + RigaDiTesto(p, r).toLatin1() + "\"\r\n";
        QFile file(cartella + QStringLiteral("/Pag_%1.txt").arg(p + 1, 3, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size())
            return false;
    }
    return true;
}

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
    // the fax format's background, a white page of the fax width
    const QString sfondo = cartella.filePath(QStringLiteral("sfondo.bmp"));
    {
        ControlloImmagine bianco;
        bianco.CreaBitmap(1728, 2156, 1);
        bianco.Salva(sfondo, FormatoFile::Bmp);
    }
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
            // the document's page files are there before its images are made
            const QString pagineDocumento = nuova("velmora");
            if (!ScriviPagine(pagineDocumento, pagine))
                return std::optional<Consumo>{};
            return ProcessoMisurato::Esegui(Lavori::Comando(QStringLiteral("velmora_lavori"), QStringLiteral("pagine-fax"),
                                                            {QString::number(pagine), pagineDocumento, sfondo}));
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
