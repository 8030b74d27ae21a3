#include "platform/ccitt/CodificaFax.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/imaging/ScrittoreTiff.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <random>
#include <tiffio.h>

namespace {

struct Pagina {
    int larghezza;
    int altezza;
    std::vector<uint8_t> righe;   // packed, 1 black, with 8 spare bytes
    int byteRiga() const { return (larghezza + 7) / 8; }
};

// Rows of random runs, from single pixels to runs longer than the widest make-up code, all white and all
// black rows, and rows ending in either colour.
Pagina paginaACorse(int larghezza, int altezza, unsigned seme)
{
    Pagina p{larghezza, altezza, {}};
    p.righe.assign(size_t(p.byteRiga()) * size_t(altezza) + 8, 0);
    std::mt19937 caso(seme);
    for (int y = 0; y < altezza; ++y) {
        uint8_t* riga = p.righe.data() + size_t(y) * size_t(p.byteRiga());
        const int tipo = y % 5;
        bool nero = tipo == 1;
        int x = 0;
        while (x < larghezza) {
            const int massimo = tipo == 2 ? 4 : tipo == 3 ? 80 : 3000;
            const int corsa = tipo <= 1 ? larghezza : 1 + int(caso() % unsigned(massimo));
            for (int i = x; i < std::min(larghezza, x + corsa); ++i)
                if (nero)
                    riga[i >> 3] |= uint8_t(0x80u >> (i & 7));
            x += corsa;
            nero = !nero;
        }
    }
    return p;
}

// A page drawn by nero(x, y).
template <typename Nero>
Pagina paginaDa(int larghezza, int altezza, Nero nero)
{
    Pagina p{larghezza, altezza, {}};
    p.righe.assign(size_t(p.byteRiga()) * size_t(altezza) + 8, 0);
    for (int y = 0; y < altezza; ++y)
        for (int x = 0; x < larghezza; ++x)
            if (nero(x, y))
                p.righe[size_t(y) * size_t(p.byteRiga()) + size_t(x >> 3)] |= uint8_t(0x80u >> (x & 7));
    return p;
}

// Squares whose columns move from row to row by up to 4 pixels either way and whose colours swap every
// 6 rows: edges right above, a few pixels off, or under the other colour.
Pagina paginaAScacchi(int larghezza, int altezza)
{
    std::mt19937 caso(3);
    std::vector<int> scarto(size_t(altezza), 1000);
    for (size_t y = 1; y < scarto.size(); ++y)
        scarto[y] = scarto[y - 1] + int(caso() % 9) - 4;
    return paginaDa(larghezza, altezza, [&](int x, int y) { return ((x + scarto[size_t(y)]) / 6 + y / 6) % 2 == 1; });
}

QImage comeImmagine(const Pagina& p)
{
    QImage immagine(p.larghezza, p.altezza, QImage::Format_Grayscale8);
    for (int y = 0; y < p.altezza; ++y)
        for (int x = 0; x < p.larghezza; ++x)
            immagine.scanLine(y)[x] = (p.righe[size_t(y) * size_t(p.byteRiga()) + size_t(x >> 3)] >> (7 - (x & 7))) & 1
                ? 0 : 255;
    return immagine;
}

// The page as a packed surface with black as colour 0 or as colour 1.
QImage comeMono(const Pagina& p, bool neroZero)
{
    QImage immagine(p.larghezza, p.altezza, QImage::Format_Mono);
    immagine.setColorTable(neroZero ? QList<QRgb> {qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                    : QList<QRgb> {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < p.altezza; ++y)
        for (int x = 0; x < p.larghezza; ++x) {
            const bool nero = (p.righe[size_t(y) * size_t(p.byteRiga()) + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
            immagine.setPixel(x, y, nero == neroZero ? 0u : 1u);
        }
    return immagine;
}

std::vector<uint8_t> strisciaLetta(const QString& percorso)
{
    TIFF* t = TIFFOpen(percorso.toLocal8Bit().constData(), "r");
    if (!t)
        return {};
    std::vector<uint8_t> striscia(size_t(TIFFRawStripSize(t, 0)));
    TIFFReadRawStrip(t, 0, striscia.data(), tmsize_t(striscia.size()));
    TIFFClose(t);
    return striscia;
}

// The strip libtiff's own encoder writes for the page, G3 1-D or G4.
std::vector<uint8_t> codificaLibtiff(const Pagina& p, const QString& percorso,
                                     uint16_t compressione = COMPRESSION_CCITTFAX3)
{
    TIFF* t = TIFFOpen(percorso.toLocal8Bit().constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(p.larghezza));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(p.altezza));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compressione);
    if (compressione == COMPRESSION_CCITTFAX3)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, uint32_t(0));
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(p.altezza));
    std::vector<uint8_t> riga(size_t(p.byteRiga()));
    for (int y = 0; y < p.altezza; ++y) {
        std::copy_n(p.righe.begin() + qsizetype(y) * p.byteRiga(), p.byteRiga(), riga.begin());
        TIFFWriteScanline(t, riga.data(), uint32_t(y), 0);
    }
    TIFFClose(t);
    return strisciaLetta(percorso);
}

struct Formato {
    int larghezza;
    int altezza;
};

const Formato formati[] = {{1728, 120}, {1, 5}, {13, 9}, {64, 10}, {2623, 12}, {2624, 12}, {5300, 15}};

// Changes of colour at the edges of the 64-pixel words: a black run across two words, runs as long as a word
// and on its edges, a word with a change at every pixel, runs ending right before a word.
bool bordiDelleParole(int x, int y)
{
    switch (y % 4) {
    case 0: return x % 64 == 63 || x % 64 == 0;
    case 1: return x % 128 < 64;
    case 2: return x < 64 && x % 2 == 0;
    default: return x % 64 >= 62;
    }
}

// The rows libtiff decodes from the file's first page, packed, 1 black.
std::vector<uint8_t> righeDecodificate(const QString& percorso)
{
    std::vector<uint8_t> righe;
    TIFF* t = TIFFOpen(percorso.toLocal8Bit().constData(), "r");
    if (!t)
        return righe;
    uint32_t altezza = 0;
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &altezza);
    std::vector<uint8_t> riga(size_t(TIFFScanlineSize(t)));
    for (uint32_t y = 0; y < altezza && TIFFReadScanline(t, riga.data(), y, 0) >= 0; ++y)
        righe.insert(righe.end(), riga.begin(), riga.end());
    TIFFClose(t);
    return righe;
}

} // namespace

TEST(CodificaFax, G3UnaDimensioneScriveGliStessiByteDiLibtiff)
{
    CartellaTemporanea cartella;
    unsigned seme = 1;
    std::vector<uint8_t> uscita;   // one buffer for all pages, as page after page
    for (const Formato& f : formati) {
        SCOPED_TRACE(f.larghezza);
        const Pagina p = paginaACorse(f.larghezza, f.altezza, seme++);
        const std::vector<uint8_t> attesa = codificaLibtiff(p, cartella.file(QStringLiteral("libtiff.tif")));
        ASSERT_FALSE(attesa.empty());
        const size_t byte = CodificaFax::G3UnaDimensione(p.righe, p.larghezza, p.altezza, p.byteRiga(), uscita);
        EXPECT_EQ(std::vector<uint8_t>(uscita.begin(), uscita.begin() + qsizetype(byte)), attesa);
    }
}

TEST(CodificaFax, LeCodificheDelleDuePartiUniteSonoQuellaDellaPagina)
{
    std::vector<uint8_t> intera, sopra, sotto;
    for (const Formato& f : formati) {
        const Pagina p = paginaACorse(f.larghezza, f.altezza, 11);
        const size_t byte = CodificaFax::G3UnaDimensione(p.righe, p.larghezza, p.altezza, p.byteRiga(), intera);
        for (const int taglio : {0, 1, f.altezza / 2, f.altezza - 1, f.altezza}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, taglio %3").arg(f.larghezza).arg(f.altezza).arg(taglio).toStdString());
            const size_t primi = CodificaFax::G3Bit(p.righe.data(), p.larghezza, taglio, p.byteRiga(), sopra);
            const size_t altri = CodificaFax::G3Bit(p.righe.data() + size_t(taglio) * size_t(p.byteRiga()), p.larghezza,
                                                    f.altezza - taglio, p.byteRiga(), sotto);
            const size_t bit = CodificaFax::AccodaBit(sopra, primi, sotto, altri);
            ASSERT_EQ((bit + 7) / 8, byte);
            EXPECT_EQ(std::vector<uint8_t>(sopra.begin(), sopra.begin() + qsizetype(byte)),
                      std::vector<uint8_t>(intera.begin(), intera.begin() + qsizetype(byte)));
        }
    }
}

// From grey pixels or from a packed surface read straight (either colour first, rows wider than their words
// or not), the writer's strip is libtiff's.
TEST(CodificaFax, LaPaginaDelloScrittoreHaLaStrisciaDiLibtiff)
{
    CartellaTemporanea cartella;
    ScrittoreTiff::Spazio spazio;
    unsigned seme = 7;
    for (const int larghezza : {1728, 1001, 2000}) {
        const Pagina p = paginaACorse(larghezza, 300, seme++);
        const std::vector<uint8_t> attesa = codificaLibtiff(p, cartella.file(QStringLiteral("libtiff.tif")));
        const std::pair<const char*, QImage> superfici[] = {
            {"grigi", comeImmagine(p)}, {"nero 0", comeMono(p, true)}, {"nero 1", comeMono(p, false)}};
        for (const auto& [nome, superficie] : superfici) {
            SCOPED_TRACE(testing::Message() << larghezza << " " << nome);
            ScrittoreTiff scrittore(&spazio);
            ASSERT_TRUE(scrittore.AggiungiPagina(superficie, 1, CompressioneTiff::CcittG3_1D, 204, 196));
            const QString percorso = cartella.scrivi(QStringLiteral("scrittore.tif"), scrittore.Contenuto());
            EXPECT_EQ(strisciaLetta(percorso), attesa);
        }
    }
}

TEST(CodificaFax, G4ScriveGliStessiByteDiLibtiff)
{
    struct Caso {
        const char* nome;
        Pagina pagina;
    };
    const Caso casi[] = {
        {"corse 1728", paginaACorse(1728, 120, 1)},
        {"corse 2480", paginaACorse(2480, 60, 2)},
        {"corse 1001", paginaACorse(1001, 50, 3)},
        {"corse 5300", paginaACorse(5300, 15, 4)},
        {"corse 13", paginaACorse(13, 9, 5)},
        {"corse 1", paginaACorse(1, 5, 6)},
        {"bianca", paginaDa(2480, 40, [](int, int) { return false; })},
        {"nera", paginaDa(1001, 40, [](int, int) { return true; })},
        {"scacchi", paginaAScacchi(1728, 200)},
        {"una riga", paginaAScacchi(2480, 1)},
    };
    CartellaTemporanea cartella;
    std::vector<uint8_t> uscita;   // one buffer for all pages, as page after page
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Pagina& p = c.pagina;
        const std::vector<uint8_t> attesa =
            codificaLibtiff(p, cartella.file(QStringLiteral("libtiff.tif")), COMPRESSION_CCITTFAX4);
        ASSERT_FALSE(attesa.empty());
        const size_t byte = CodificaFax::G4(p.righe, p.larghezza, p.altezza, p.byteRiga(), uscita);
        EXPECT_EQ(std::vector<uint8_t>(uscita.begin(), uscita.begin() + qsizetype(byte)), attesa);
    }
}

// Pages at the edges of the coding, written by the writer from a packed surface and from grey pixels: libtiff
// reads back the same bitmap, from the strip its own encoder writes.
TEST(CodificaFax, LePagineAiBordiSiRileggonoComeErano)
{
    struct Caso {
        const char* nome;
        Pagina pagina;
    };
    const Caso casi[] = {
        {"bianca", paginaDa(1728, 30, [](int, int) { return false; })},
        {"nera", paginaDa(1728, 30, [](int, int) { return true; })},
        {"nera, due codici di 2560", paginaDa(5300, 4, [](int, int) { return true; })},
        {"corse di 2560 e oltre", paginaDa(3000, 4, [](int x, int y) { return y % 2 ? x < 3 : x >= 5 + y && x < 2571 + 2 * y; })},
        {"bordi delle parole 1728", paginaDa(1728, 12, bordiDelleParole)},
        {"bordi delle parole 1001", paginaDa(1001, 12, bordiDelleParole)},
    };
    CartellaTemporanea cartella;
    ScrittoreTiff::Spazio spazio;
    for (const Caso& c : casi) {
        const Pagina& p = c.pagina;
        const std::vector<uint8_t> attesa = codificaLibtiff(p, cartella.file(QStringLiteral("libtiff.tif")));
        const std::vector<uint8_t> bitmap(p.righe.begin(), p.righe.end() - 8);
        const std::pair<const char*, QImage> superfici[] = {{"nero 0", comeMono(p, true)}, {"grigi", comeImmagine(p)}};
        for (const auto& [nome, superficie] : superfici) {
            SCOPED_TRACE(testing::Message() << c.nome << ", " << nome);
            ScrittoreTiff scrittore(&spazio);
            ASSERT_TRUE(scrittore.AggiungiPagina(superficie, 1, CompressioneTiff::CcittG3_1D, 204, 196));
            const QString percorso = cartella.scrivi(QStringLiteral("scrittore.tif"), scrittore.Contenuto());
            EXPECT_EQ(righeDecodificate(percorso), bitmap);
            EXPECT_EQ(strisciaLetta(percorso), attesa);
        }
    }
}
