// A 200-page print document to the PDF printer (pages of 66 text rows drawn on a 300 dpi A4 page image, then put
// on the pages of one PDF job, as document printing does), against `enscript -B | ps2pdf` on the same text.
#include "bench/TestoPagine.h"
#include "engine/document/ComuniStampa.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/CreazioniImmaginiArray.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/CupsPrintControl.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace TestoPagine;

void BM_StampaPdfVelmora(benchmark::State& state)
{
    ObjFormatoPagina formato;
    formato.setFontDecimi(QFont(QStringLiteral("Courier New"), 38));
    formato.setLarghezzaDecimi(450);        // 78 columns over 2480 pixels
    formato.setMargineSinistro(300);
    formato.setMargineSuperiore(300);
    const int passoRiga = 770;              // 66 rows over 3508 pixels
    CComandiCaratteri comandi;
    DisegnoPagina::Contesto contesto;
    contesto.formato = &formato;
    contesto.comandi = &comandi;
    contesto.numeroPagine = Pagine;
    QTemporaryDir cartella;
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    ControlloImmagine sfondo;
    sfondo.CreaBitmap(2480, 3508, 1);
    sfondo.Disegna([](QPainter& p) { p.drawRect(100, 100, 2280, 3308); });

    CupsPrintControl stampante;
    const QString nome = QStringLiteral("Velmora PDF Bench");
    stampante.setPdfPrinter(nome, cartella.path());
    for (int i = 1; i <= stampante.PrinterCount(); ++i)
        if (stampante.PrinterName(i) == nome)
            stampante.SelectPrinter(i);

    Misura misura;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        stampante.setJobName(QStringLiteral("Documento"));
        stampante.StartDoc();
        for (int p = 0; p < Pagine; ++p) {
            QStringList voci;
            CreazioniImmaginiArray righe;
            qint32 passoColonna = formato.LarghezzaDecimi();
            for (int r = 0; r < Righe; ++r) {
                CreazioniImmaginiArray::AddComandoArrayX(righe.VoceComando(r * passoRiga, "04", 0), voci);
                righe.AccodaComandoArray(r, RigaDiTesto(p, r), passoRiga, passoColonna, formato, comandi, 0, voci);
            }
            lead.CopiaDa(sfondo);
            lead.setRisoluzione(300, 300);
            contesto.numeroPagina = p + 1;
            DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, form, contesto, voci);
            if (p > 0)
                stampante.NewPage();
            Comuni::StampaImmagine(QString(), lead, stampante, 0, 0, 0, 0, false, 0, nullptr);
        }
        stampante.EndDoc();
        lead.Libera();
        if (stampante.ErrorCode() != 0) {
            state.SkipWithError("stampa PDF fallita");
            return;
        }
        misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
    state.counters["kB_pdf"] = double(QFileInfo(cartella.filePath(QStringLiteral("Documento.pdf"))).size()) / 1024.0;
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
    Misura misura;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        QProcess pipeline;
        pipeline.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
        pipeline.waitForFinished(-1);
        if (pipeline.exitCode() != 0) {
            state.SkipWithError("pipeline fallita");
            return;
        }
        misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
    state.counters["kB_pdf"] = double(QFileInfo(cartella.filePath(QStringLiteral("Documento.pdf"))).size()) / 1024.0;
}

} // namespace

BENCHMARK(BM_StampaPdfVelmora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StampaPdfEnscriptPs2pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
