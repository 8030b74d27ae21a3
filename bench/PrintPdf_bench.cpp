// A 200-page print document to PDF, against `enscript -B | ps2pdf` on the same text. Pages are 66 rows of 78
// characters on a format whose background is a 300 dpi A4 image, put on one PDF job of the PDF printer:
// - as PDF pages are made (the page image with its text runs skipped, then the text layer as real text);
// - as document printing makes them (the text drawn into the page image, the image printed).
// And the engine's PDF job of an e-mail document of 200 or 2,000 pages (cut from its stored body, each page drawn
// and given its text layer) in a process of its own, against `cupsfilter -m application/pdf` (as CUPS runs its
// text filter) on the same text.
#include "bench/Confronto.h"
#include "bench/DocumentoDaStampare.h"
#include "bench/TestoPagine.h"
#include "bench/lavori/Lavori.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace TestoPagine;

void StampaPdf(benchmark::State& state, bool paginePdf)
{
    DocumentoDaStampare da;
    Misura misura(da.pagine);
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        if (!da.Stampa(paginePdf)) {
            state.SkipWithError("stampa PDF fallita");
            return;
        }
        misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
    state.counters["kB_pdf"] = double(QFileInfo(da.FilePdf()).size()) / 1024.0;
}

void BM_PaginePdfVelmora(benchmark::State& state) { StampaPdf(state, true); }
void BM_StampaImmaginiPdfVelmora(benchmark::State& state) { StampaPdf(state, false); }

void BM_LavoroPdf(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("cupsfilter"), {QStringLiteral("/usr/sbin"),
                                                                      QStringLiteral("/usr/bin")})
            .isEmpty()) {
        state.SkipWithError("cupsfilter non installato");
        return;
    }
    const int pagine = int(state.range(0));
    QTemporaryDir cartella;
    const QString testo = cartella.filePath(QStringLiteral("pagine.txt"));
    if (!ScriviFile(testo, pagine, true)) {
        state.SkipWithError("testo non scritto");
        return;
    }
    // the format's background is a file before any job
    const QString sfondo = cartella.filePath(QStringLiteral("sfondo.tif"));
    if (!DocumentoDaStampare::ScriviSfondo(sfondo)) {
        state.SkipWithError("sfondo non scritto");
        return;
    }
    // the engine's folder with the document stored as the import stores it, made once before the pairs
    const QString motore = cartella.filePath(QStringLiteral("motore"));
    if (!ProcessoMisurato::Esegui(Lavori::Comando(QStringLiteral("velmora_lavori_pdf"), QStringLiteral("prepara"),
                                                  {motore, QString::number(pagine), sfondo}))) {
        state.SkipWithError("documento non preparato");
        return;
    }
    const QStringList nostro = Lavori::Comando(QStringLiteral("velmora_lavori_pdf"), QStringLiteral("pdf"), {motore, sfondo});
    // each job writes a new file
    QDir pdf(motore + QStringLiteral("/pdf"));
    // 7 lines an inch hold the 66 rows on one sheet
    const QString pari = QStringLiteral("PATH=\"$PATH:/usr/sbin\" cupsfilter -m application/pdf -o lpi=7 '") + testo
        + QStringLiteral("' > '") + cartella.filePath(QStringLiteral("Documento.pdf")) + QStringLiteral("' 2>/dev/null");
    Confronto::Coppie(
        state,
        [&] {
            pdf.removeRecursively();
            return ProcessoMisurato::Esegui(nostro);
        },
        [&] { return ProcessoMisurato::EseguiShell(pari); },
        pagine);
}

void BM_StampaPdfEnscriptPs2pdf(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("enscript")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("ps2pdf")).isEmpty()) {
        state.SkipWithError("enscript o ps2pdf non installati");
        return;
    }
    QTemporaryDir cartella;
    const QString testo = cartella.filePath(QStringLiteral("pagine.txt"));
    if (!ScriviFile(testo)) {
        state.SkipWithError("testo non scritto");
        return;
    }
    const QString comando = QStringLiteral("enscript -B -q -L ") + QString::number(Righe) + QStringLiteral(" -p - '")
        + testo + QStringLiteral("' | ps2pdf - '") + cartella.path() + QStringLiteral("/Documento.pdf'");
    if (MisuraProcesso(state, comando))
        state.counters["kB_pdf"] = double(QFileInfo(cartella.filePath(QStringLiteral("Documento.pdf"))).size()) / 1024.0;
}

} // namespace

BENCHMARK(BM_PaginePdfVelmora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StampaPdfEnscriptPs2pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StampaImmaginiPdfVelmora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LavoroPdf)->ArgName("pagine")->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);
