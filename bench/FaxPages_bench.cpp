// 200 fax pages of 66 text rows (1728 pixels wide, 1 bit, G3 TIFF): the engine's drawing against
// `enscript -B | gs -sDEVICE=tiffg3 -r204x196` on the same text.
#include "bench/TestoPagine.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace TestoPagine;

void BM_PagineFaxVelmora(benchmark::State& state)
{
    ObjFormatoPagina formato;
    formato.setFontDecimi(QFont(QStringLiteral("Courier New"), 27));
    formato.setLarghezzaDecimi(324);        // 78 columns over 1728 pixels
    formato.setMargineSinistro(0);
    formato.setMargineSuperiore(0);
    const int passoRiga = 480;              // 66 rows over 2156 pixels
    CComandiCaratteri comandi;
    DisegnoPagina::Contesto contesto;
    contesto.formato = &formato;
    contesto.comandi = &comandi;
    QTemporaryDir cartella;
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    Misura misura;

    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        for (int p = 0; p < Pagine; ++p) {
            const QStringList voci = VociPagina(p, passoRiga, formato, comandi);
            lead.CreaBitmap(1728, 2156, 1);
            contesto.numeroPagina = p + 1;
            DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, form, contesto, voci);
            lead.setRisoluzione(204, 196);
            lead.Salva(cartella.filePath(QStringLiteral("Pag_%1.tif").arg(p + 1, 3, 10, QLatin1Char('0'))),
                       FormatoFile::CcittG31D);
        }
        lead.Libera();
        misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
}

void BM_PagineFaxEnscriptGs(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("enscript")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) {
        state.SkipWithError("enscript o gs non installati");
        return;
    }
    QTemporaryDir cartella;
    const QString testo = cartella.filePath(QStringLiteral("pagine.txt"));
    if (!ScriviFile(testo)) {
        state.SkipWithError("testo non scritto");
        return;
    }
    const QString comando = QStringLiteral("enscript -B -q -L ") + QString::number(Righe) + QStringLiteral(" -p - '")
        + testo
        + QStringLiteral("' | gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=tiffg3 -r204x196 -sOutputFile='")
        + cartella.path() + QStringLiteral("/Pag_%03d.tif' -");
    MisuraProcesso(state, comando);
}

} // namespace

BENCHMARK(BM_PagineFaxVelmora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PagineFaxEnscriptGs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
