/*
 * Writes TIFF files and reads them back with libtiff, so that tags and pixels are judged by a
 * decoder and not by the writer itself. The first two tests go through ControlloImmagine::Salva,
 * the last two call ScrittoreTiff directly. leggiTiff gathers the first page's tags and rows and
 * counts the pages; neroLetto then turns a stored bit into black or white for comparison with the
 * drawn image.
 */
#include "platform/imaging/ScrittoreTiff.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/FoglioFax.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// The zeros remain when a file cannot be opened, so the expectations on size and page count fail
// instead of the reader.
struct TiffLetto {
    uint32_t larghezza = 0, altezza = 0;
    uint16_t bits = 0, campioni = 0, compressione = 0, fotometria = 0, unita = 0;
    uint32_t opzioniG3 = 0;
    float dpiX = 0, dpiY = 0;
    int pagine = 0;
    std::vector<std::vector<uint8_t>> righe;   // the first page's rows
};

TiffLetto leggiTiff(const QString& percorso)
{
    TiffLetto l;
    TIFF* t = TIFFOpen(percorso.toLocal8Bit().constData(), "r");
    if (!t)
        return l;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &l.larghezza);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &l.altezza);
    // The Defaulted form fills in the standard's default when the tag is absent from the file.
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &l.campioni);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &l.compressione);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &l.fotometria);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &l.unita);
    TIFFGetField(t, TIFFTAG_GROUP3OPTIONS, &l.opzioniG3);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &l.dpiX);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &l.dpiY);
    std::vector<uint8_t> riga(size_t(TIFFScanlineSize(t)));
    for (uint32_t y = 0; y < l.altezza; ++y) {
        // A row that cannot be decoded ends the reading and leaves righe shorter than altezza,
        // which the bilevel test checks.
        if (TIFFReadScanline(t, riga.data(), y, 0) < 0)
            break;
        l.righe.push_back(riga);
    }
    // The first directory is already open, so it is counted before the next is sought. This must
    // come after the tags and rows, because TIFFReadDirectory moves the handle to another page.
    do {
        ++l.pagine;
    } while (TIFFReadDirectory(t));
    TIFFClose(t);
    return l;
}

bool neroLetto(const TiffLetto& l, int x, int y)
{
    // The leftmost pixel is the high bit: x = 10 is in byte 1, shifted right by 5.
    const bool bit = (l.righe[size_t(y)][size_t(x >> 3)] >> (7 - (x & 7))) & 1;
    return l.fotometria == PHOTOMETRIC_MINISWHITE ? bit : !bit;
}

// A fax page with a black band and a diagonal, to read back pixel by pixel.
void paginaFax(ControlloImmagine& c, int righe)
{
    c.CreaBitmap(FoglioFax::LarghezzaPixel, righe, 1);
    c.Disegna([&](QPainter& p) {
        // The band covers columns 100 to 399 of rows 10 to 29. The diagonal adds a run of 3 pixels
        // that shifts by one each row, so neighbouring rows differ, which exercises the
        // two-dimensional codings.
        p.fillRect(100, 10, 300, 20, Qt::black);
        for (int i = 0; i < righe; ++i)
            p.fillRect(i % FoglioFax::LarghezzaPixel, i, 3, 1, Qt::black);
    });
}

} // namespace

// Saves the same fax page in each bilevel format and compares tags and pixels. Normal resolution
// is used for the G3 1-D case and fine for the others, so both vertical values are read back.
TEST(ScrittoreTiff, LeCompressioniBilevelSiRileggonoConLibtiff)
{
    struct Caso { FormatoFile formato; uint16_t compressione; uint32_t opzioniG3; int dpiY; };
    const Caso casi[] = {
        {FormatoFile::Tif, COMPRESSION_NONE, 0, FoglioFax::RisoluzioneFine},
        {FormatoFile::TifPackBits, COMPRESSION_PACKBITS, 0, FoglioFax::RisoluzioneFine},
        {FormatoFile::CcittG31D, COMPRESSION_CCITTFAX3, 0, FoglioFax::RisoluzioneNormale},
        {FormatoFile::CcittG32D, COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, FoglioFax::RisoluzioneFine},
        {FormatoFile::CcittG4, COMPRESSION_CCITTFAX4, 0, FoglioFax::RisoluzioneFine},
    };
    CartellaTemporanea cartella;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(int(caso.formato));
        ControlloImmagine c;
        paginaFax(c, 400);
        c.setRisoluzione(FoglioFax::RisoluzioneOrizzontale, caso.dpiY);
        const QString percorso = cartella.file(QStringLiteral("pagina%1.tif").arg(int(caso.formato)));
        c.Salva(percorso, caso.formato);
        const TiffLetto l = leggiTiff(percorso);
        EXPECT_EQ(l.larghezza, 1728u);
        EXPECT_EQ(l.altezza, 400u);
        EXPECT_EQ(l.bits, 1);
        EXPECT_EQ(l.campioni, 1);
        EXPECT_EQ(l.compressione, caso.compressione);
        EXPECT_EQ(l.fotometria, PHOTOMETRIC_MINISWHITE);
        EXPECT_EQ(l.unita, RESUNIT_INCH);
        EXPECT_FLOAT_EQ(l.dpiX, 204.0f);
        EXPECT_FLOAT_EQ(l.dpiY, float(caso.dpiY));
        if (caso.compressione == COMPRESSION_CCITTFAX3) {
            // Only the 2-D bit is compared, since it is what separates the two G3 cases; other
            // option bits do not matter here.
            EXPECT_EQ(l.opzioniG3 & GROUP3OPT_2DENCODING, caso.opzioniG3);
        }
        // Fatal on purpose: the loop below indexes rows up to 399 and would read past the end of a
        // shorter list.
        ASSERT_EQ(l.righe.size(), 400u);
        // Every seventh row is enough to meet the band, at rows 14, 21 and 28, and the diagonal,
        // with each column checked.
        for (int y = 0; y < 400; y += 7)
            for (int x = 0; x < 1728; ++x)
                ASSERT_EQ(neroLetto(l, x, y), c.Pixel(x, y) == 0) << x << "," << y;
    }
}

// Saves one coloured picture at several depths. The depth in the tag is per sample, so a 24-bit
// page reads as 3 samples of 8.
TEST(ScrittoreTiff, PaletteGrigiERgbHannoIlLoroTipoFotometrico)
{
    ControlloImmagine c;
    c.CreaBitmap(40, 30, 24);
    c.Disegna([](QPainter& p) {
        p.fillRect(0, 0, 10, 30, Qt::red);
        p.fillRect(10, 0, 10, 30, Qt::blue);
    });
    struct Caso { int bits; FormatoFile formato; uint16_t bitsCampione; uint16_t campioni; uint16_t fotometria; uint16_t compressione; };
    const Caso casi[] = {
        {4, FormatoFile::TifPackBits, 4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_PACKBITS},
        {8, FormatoFile::Tif, 8, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE},
        {24, FormatoFile::TifPackBits, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_PACKBITS},
        {24, FormatoFile::Jtif, 8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG},
    };
    CartellaTemporanea cartella;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.bits);
        // Depth and format are both in the name, because two cases share 24 bits.
        const QString percorso = cartella.file(QStringLiteral("c%1_%2.tif").arg(caso.bits).arg(int(caso.formato)));
        c.Salva(percorso, caso.formato, caso.bits);
        const TiffLetto l = leggiTiff(percorso);
        EXPECT_EQ(l.bits, caso.bitsCampione);
        EXPECT_EQ(l.campioni, caso.campioni);
        EXPECT_EQ(l.compressione, caso.compressione);
        if (caso.compressione != COMPRESSION_JPEG) {
            EXPECT_EQ(l.fotometria, caso.fotometria);
        }
    }
}

// Adds three pages to one writer before Contenuto closes the file, then counts the directories.
TEST(ScrittoreTiff, PiuPagineInUnSoloFile)
{
    ControlloImmagine c;
    paginaFax(c, 200);
    ScrittoreTiff scrittore;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(scrittore.AggiungiPagina(c.Immagine(), 1, CompressioneTiff::CcittG3_1D, 204, 98));
    CartellaTemporanea cartella;
    const QString percorso = cartella.scrivi(QStringLiteral("fax.tif"), scrittore.Contenuto());
    EXPECT_EQ(leggiTiff(percorso).pagine, 3);
}

// The refusal comes from AggiungiPagina's own check, before any tag is set, and must leave a
// message for the caller.
TEST(ScrittoreTiff, LaCompressioneCcittRifiutaPiuDiUnBit)
{
    QImage immagine(10, 10, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    ScrittoreTiff scrittore;
    EXPECT_FALSE(scrittore.AggiungiPagina(immagine, 8, CompressioneTiff::CcittG4, 200, 200));
    EXPECT_FALSE(scrittore.UltimoErrore().isEmpty());
}
