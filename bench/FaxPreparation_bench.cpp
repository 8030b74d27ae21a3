// Preparing a fax on the host: the fax file from the engine's page TIFFs (1728 x 2156, G3 1-D) and then the 2-D
// T.4 stream of every page as a call sends it, as a process of its own, beside `tiffcp -c g3:2d` on the same
// pages; 20, 200 and 2,000 pages.
#include "bench/Confronto.h"
#include "bench/lavori/Lavori.h"

#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tiffio.h>

namespace {

constexpr int larghezza = 1728;
constexpr int altezza = 2156;

// Pages of text-like marks, written as the engine writes fax pages.
QStringList paginePreparate(const QTemporaryDir& cartella, int pagine)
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
        const QString nome = cartella.filePath(QStringLiteral("Pag_%1.tif").arg(p + 1, 4, 10, QLatin1Char('0')));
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

void BM_PreparazioneFax(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tiffcp")).isEmpty()) {
        state.SkipWithError("tiffcp non installato (libtiff-tools)");
        return;
    }
    const int pagine = int(state.range(0));
    QTemporaryDir cartella;
    const QStringList sorgenti = paginePreparate(cartella, pagine);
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

BENCHMARK(BM_PreparazioneFax)->ArgName("pagine")->Arg(20)->Arg(200)->Arg(2000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(9);
