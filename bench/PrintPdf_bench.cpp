// A 200-page print document to PDF, against `enscript -B | ps2pdf` on the same text. Pages are 66 rows of 78
// characters on a format whose background is a 300 dpi A4 image, put on one PDF job of the PDF printer:
// - as PDF pages are made (the page image with its text runs skipped, then the text layer as real text);
// - as document printing makes them (the text drawn into the page image, the image printed).
// Jobs of 1, 20 and 200 pages made as PDF pages, one after the other inside one engine, against one
// `cupsfilter -m application/pdf` process per job (as CUPS runs its text filter) on the same text.
#include "bench/TestoPagine.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/CreazioniPdf.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/CupsPrintControl.h"

#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace TestoPagine;

constexpr int PassoRiga = 770;   // 66 rows over 3508 pixels

// An engine with a print document of Pagine pages on a format of 78 columns over a 2480 x 3508 1-bit background
// with a frame, and the PDF printer selected on a print control.
struct DocumentoDaStampare {
    MotorePagineProva motore;
    ObjDocumento* documento = nullptr;
    ControlloImmagine sfondo;
    CupsPrintControl stampante;
    int pagine;

    explicit DocumentoDaStampare(int numeroPagine = Pagine) : pagine(numeroPagine)
    {
        motore.formato->setFontDecimi(QFont(QStringLiteral("Courier New"), 38));
        motore.formato->setLarghezzaDecimi(450);
        documento = motore.Documento(QStringLiteral("BENCH"));
        for (int p = 1; p <= pagine; ++p)
            motore.Pagina(*documento, p);
        sfondo.CreaBitmap(2480, 3508, 1);
        sfondo.Disegna([](QPainter& pittore) { pittore.drawRect(100, 100, 2280, 3308); });
        QDir(motore.cartella.path()).mkpath(QStringLiteral("pdf"));
        const QString nome = QStringLiteral("Velmora PDF Bench");
        stampante.setPdfPrinter(nome, motore.cartella.file(QStringLiteral("pdf")));
        for (int i = 1; i <= stampante.PrinterCount(); ++i)
            if (stampante.PrinterName(i) == nome)
                stampante.SelectPrinter(i);
    }

    QStringList Voci(int p) const
    {
        return VociPagina(p, PassoRiga, *motore.formato, *motore.engine.ComandiCaratteri());
    }

    QString FilePdf() const { return motore.cartella.file(QStringLiteral("pdf/Documento.pdf")); }
};

void StampaPdf(benchmark::State& state, bool paginePdf, int numeroPagine = Pagine)
{
    DocumentoDaStampare da(numeroPagine);
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    const ColPagineDocumento& pagine = *da.documento->Pagine();
    Misura misura(numeroPagine);
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        da.stampante.setJobName(QStringLiteral("Documento"));
        da.stampante.StartDoc();
        for (int p = 0; p < numeroPagine; ++p) {
            const ObjPaginaDocumento& pagina = *pagine.ItemPagina(p);
            const QStringList voci = da.Voci(p);
            DisegnoPagina::Contesto contesto = DisegnoPagina::ContestoDi(pagina);
            lead.CopiaDa(da.sfondo);
            lead.setRisoluzione(300, 300);
            DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, form, contesto, voci, paginePdf);
            if (p > 0)
                da.stampante.NewPage();
            Comuni::StampaImmagine(QString(), lead, da.stampante, 0, 0, 0, 0, false, 0, nullptr);
            if (paginePdf)
                CreazioniPdf::CreaPaginaPdf(pagina, voci, da.stampante, lead);
        }
        da.stampante.EndDoc();
        lead.Libera();
        if (da.stampante.ErrorCode() != 0) {
            state.SkipWithError("stampa PDF fallita");
            return;
        }
        misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
    state.counters["kB_pdf"] = double(QFileInfo(da.FilePdf()).size()) / 1024.0;
}

void BM_PaginePdfVelmora(benchmark::State& state) { StampaPdf(state, true); }
void BM_StampaImmaginiPdfVelmora(benchmark::State& state) { StampaPdf(state, false); }
void BM_LavoroPdfVelmora(benchmark::State& state) { StampaPdf(state, true, int(state.range(0))); }

void BM_LavoroPdfCupsfilter(benchmark::State& state)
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
    // 7 lines an inch hold the 66 rows on one sheet
    const QString pdf = cartella.filePath(QStringLiteral("Documento.pdf"));
    if (MisuraProcesso(state,
                       QStringLiteral("PATH=\"$PATH:/usr/sbin\" cupsfilter -m application/pdf -o lpi=7 '") + testo
                           + QStringLiteral("' > '") + pdf + QStringLiteral("' 2>/dev/null"),
                       pagine))
        state.counters["kB_pdf"] = double(QFileInfo(pdf).size()) / 1024.0;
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
BENCHMARK(BM_LavoroPdfVelmora)->ArgName("pagine")->Arg(1)->Arg(20)->Arg(200)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LavoroPdfCupsfilter)->ArgName("pagine")->Arg(1)->Arg(20)->Arg(200)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
