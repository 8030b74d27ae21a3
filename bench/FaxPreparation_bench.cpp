// Preparing a 20-page fax on the host: the fax file from the engine's page TIFFs (1728 x 2156, G3 1-D) and
// then the 2-D T.4 stream of every page as a call sends it, beside `tiffcp -c g3:2d` on the same pages.
#include "platform/fax/FileFax.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tiffio.h>

namespace {

constexpr int pagine = 20;
constexpr int larghezza = 1728;
constexpr int altezza = 2156;

// Pages of text-like marks, written as the engine writes fax pages.
QStringList paginePreparate(const QTemporaryDir& cartella)
{
    QStringList file;
    for (int p = 0; p < pagine; ++p) {
        QImage immagine(larghezza, altezza, QImage::Format_Mono);
        immagine.fill(0);
        QPainter g(&immagine);
        g.setPen(Qt::color1);
        g.setFont(QFont(QStringLiteral("Courier New"), 12));
        for (int riga = 0; riga < 66; ++riga)
            g.drawText(20, 40 + riga * 32, QStringLiteral("Pagina %1 riga %2 fattura 000%3 importo 1.234,56 EUR")
                                               .arg(p + 1).arg(riga + 1).arg(riga * 7 + p));
        g.end();
        const QString nome = cartella.filePath(QStringLiteral("Pag_%1.tif").arg(p + 1, 3, 10, QLatin1Char('0')));
        TIFF* t = TIFFOpen(QFile::encodeName(nome).constData(), "w");
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, larghezza);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, altezza);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, altezza);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 204.0f);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, 196.0f);
        for (int y = 0; y < altezza; ++y) {
            // Format_Mono: bit 1 is colour 1, the pen: black on the fax page
            TIFFWriteScanline(t, immagine.scanLine(y), static_cast<uint32_t>(y));
        }
        TIFFClose(t);
        file << nome;
    }
    return file;
}

void BM_PreparazioneFaxVelmora(benchmark::State& state)
{
    QTemporaryDir cartella;
    const QStringList sorgenti = paginePreparate(cartella);
    const QString fmf = cartella.filePath(QStringLiteral("FMJFileFax.fmf"));
    qint64 byte = 0;
    for (auto _ : state) {
        QString errore;
        if (!FileFax::Importa(fmf, sorgenti, errore)) {
            state.SkipWithError(errore.toUtf8().constData());
            return;
        }
        for (int p = 0; p < pagine; ++p)
            byte += FileFax::StreamPagina(fmf, p, true).size();
    }
    state.counters["pagine/s"] = benchmark::Counter(static_cast<double>(pagine), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["byte T.4"] = static_cast<double>(byte) / static_cast<double>(state.iterations());
}

void BM_PreparazioneFaxTiffcp(benchmark::State& state)
{
    const QString tiffcp = QStandardPaths::findExecutable(QStringLiteral("tiffcp"));
    if (tiffcp.isEmpty()) {
        state.SkipWithError("tiffcp non installato (libtiff-tools)");
        return;
    }
    QTemporaryDir cartella;
    QStringList argomenti {QStringLiteral("-c"), QStringLiteral("g3:2d")};
    argomenti << paginePreparate(cartella) << cartella.filePath(QStringLiteral("uscita.tif"));
    for (auto _ : state) {
        QFile::remove(cartella.filePath(QStringLiteral("uscita.tif")));
        QProcess processo;
        processo.start(tiffcp, argomenti);
        if (!processo.waitForFinished(60000) || processo.exitCode() != 0) {
            state.SkipWithError("tiffcp fallito");
            return;
        }
    }
    state.counters["pagine/s"] = benchmark::Counter(static_cast<double>(pagine), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_PreparazioneFaxVelmora)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreparazioneFaxTiffcp)->Unit(benchmark::kMillisecond)->UseRealTime();
