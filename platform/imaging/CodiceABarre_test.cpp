/*
 * Draws symbols into small bitmaps and reads the pixels back. The EAN-13 tests compare them with a
 * module string built here from the digits, independent of zint, so that position, scale and
 * direction are checked bar by bar. The others check that table entries with a zint code leave
 * some black, that refused symbologies or data leave none, and that a matrix symbol stays square.
 */
#include "platform/imaging/CodiceABarre.h"

#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/SimbologieZint.h"

#include <gtest/gtest.h>

namespace {

// The 95 modules of an EAN-13 symbol, '1' for a bar.
std::string moduliEan13(const std::string& cifre)
{
    // Left-half codes, indexed by digit. The right-half code is the complement of L, and G is that
    // complement read backwards: 0 is 0001101 in L, 1110010 on the right and 0100111 in G.
    static const char* L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char* G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
    // The first digit has no modules of its own: it picks which of the next six use L or G. A
    // leading 4 gives LGLLGG.
    static const char* parita[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                   "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    std::string m = "101";
    // Needs all 13 digits, check digit included, since nothing here computes or verifies it.
    const int prima = cifre[0] - '0';
    for (int i = 1; i <= 6; ++i) {
        const int c = cifre[size_t(i)] - '0';
        m += parita[prima][i - 1] == 'L' ? L[c] : G[c];
    }
    m += "01010";
    for (int i = 7; i <= 12; ++i) {
        std::string r = L[cifre[size_t(i)] - '0'];
        for (char& b : r)
            b = b == '1' ? '0' : '1';
        m += r;
    }
    return m + "101";
}

int neri(const ControlloImmagine& c)
{
    int n = 0;
    for (int y = 0; y < c.Altezza(); ++y)
        for (int x = 0; x < c.Larghezza(); ++x)
            n += c.Pixel(x, y) == 0;
    return n;
}

} // namespace

// Twelve digits go in and zint appends the check digit, here 1. At 4 pixels a module the bars take
// 380 of the 400 columns, and the last 20 must stay white.
TEST(CodiceABarre, Ean13HaLeBarreDelleSueCifre)
{
    ControlloImmagine area;
    area.CreaBitmap(400, 60, 1);
    CodiceABarre codice;
    codice.setSimbologia(13);
    codice.setDati(QStringLiteral("400638133393"));
    ASSERT_TRUE(codice.Disegna(area)) << codice.UltimoErrore().toStdString();
    EXPECT_EQ(codice.TestoLeggibile(), QStringLiteral("4006381333931"));
    EXPECT_EQ(codice.Moduli(), 95);
    ASSERT_EQ(codice.PixelModulo(), 4);   // 400 / 95
    const std::string attesi = moduliEan13("4006381333931");
    // First, middle and last row: the bars fill the height, and the guard bars are no longer than
    // the others.
    for (int y : {0, 30, 59})
        for (int x = 0; x < 400; ++x) {
            // The bound comes first because x / 4 reaches 95 at column 380, past the last module.
            const bool barra = x < 380 && attesi[size_t(x / 4)] == '1';
            ASSERT_EQ(area.Pixel(x, y) == 0, barra) << x << "," << y;
        }
}

TEST(CodiceABarre, LoSpostamentoSinistroEIlVersoMuovonoLeBarre)
{
    const std::string attesi = moduliEan13("4006381333931");
    ControlloImmagine area;
    // 210 less the offset of 20 leaves 190, exactly 2 pixels for each of the 95 modules.
    area.CreaBitmap(210, 40, 1);
    CodiceABarre codice;
    codice.setSimbologia(13);
    codice.setDati(QStringLiteral("400638133393"));
    codice.setSpostamentoSinistro(20);
    ASSERT_TRUE(codice.Disegna(area));
    for (int x = 0; x < 20; ++x)
        EXPECT_NE(area.Pixel(x, 10), 0u);
    for (int m = 0; m < 95; ++m)
        EXPECT_EQ(area.Pixel(20 + 2 * m, 10) == 0, attesi[size_t(m)] == '1') << m;

    // right to left
    ControlloImmagine rovescio;
    rovescio.CreaBitmap(190, 40, 1);
    // The same object is reused, so the offset has to go back to 0: with 20 still set, 170 / 95
    // would give 1 pixel a module.
    codice.setSpostamentoSinistro(0);
    codice.setDirezione(1);
    ASSERT_TRUE(codice.Disegna(rovescio));
    // Module 0 now covers columns 189 and 188, and module 94 ends at column 0.
    for (int m = 0; m < 95; ++m)
        EXPECT_EQ(rovescio.Pixel(189 - 2 * m, 10) == 0, attesi[size_t(m)] == '1') << m;

    // top to bottom: the bars lie across, the modules run down
    ControlloImmagine verticale;
    verticale.CreaBitmap(40, 190, 1);
    codice.setDirezione(2);
    ASSERT_TRUE(codice.Disegna(verticale));
    // The length is now the height, 190, so a module is again 2 pixels. Columns 5 and 35 lie near
    // opposite sides and show that the bars cross the width.
    for (int m = 0; m < 95; ++m) {
        const bool barra = attesi[size_t(m)] == '1';
        EXPECT_EQ(verticale.Pixel(5, 2 * m) == 0, barra) << m;
        EXPECT_EQ(verticale.Pixel(35, 2 * m) == 0, barra) << m;
    }
}

TEST(CodiceABarre, OgniSimbologiaDellaTabellaConEquivalenteDisegnaUnSimbolo)
{
    const std::map<int, const char*> dati = {
        {0, "ABC123"}, {1, "abc123"}, {2, "ABC123"}, {3, "ABC123"}, {4, "abc123"},
        {5, "[01]12345678901231"}, {6, "123456"}, {7, "123456"}, {8, "123456"}, {9, "123456"},
        {10, "1234567890123"}, {11, "12345678901"}, {12, "123456"}, {13, "400638133393"},
        {14, "9780306406157"}, {15, "1234567"}, {16, "A123456B"}, {17, "123-45"}, {18, "123456"},
        {19, "12345ABCDEF"}, {20, "12345"}, {21, "Velmora"}, {22, "Velmora"},
    };
    ASSERT_EQ(SimbologieZint::Tabella().size(), 24u);
    for (const Simbologia& s : SimbologieZint::Tabella()) {
        SCOPED_TRACE(s.nome);
        // Compares addresses, so two entries sharing a code would make this fail for one of them.
        EXPECT_EQ(SimbologieZint::Cerca(s.codice), &s);
        if (s.zint == 0)
            continue;
        ControlloImmagine area;
        area.CreaBitmap(600, 200, 1);
        CodiceABarre codice;
        codice.setSimbologia(s.codice);
        // at() throws for a code without sample data, so a new entry with a zint code needs its
        // own line in the map above.
        codice.setDati(QString::fromLatin1(dati.at(s.codice)));
        ASSERT_TRUE(codice.Disegna(area)) << codice.UltimoErrore().toStdString();
        EXPECT_GT(codice.Moduli(), 0);
        EXPECT_GT(neri(area), 0);
    }
}

TEST(CodiceABarre, UnaSimbologiaSenzaEquivalenteFallisceELasciaLaBitmap)
{
    for (int codice : {23, 24, -1}) {
        SCOPED_TRACE(codice);
        ControlloImmagine area;
        area.CreaBitmap(100, 50, 1);
        CodiceABarre c;
        c.setSimbologia(codice);
        c.setDati(QStringLiteral("1234"));
        EXPECT_FALSE(c.Disegna(area));
        EXPECT_FALSE(c.UltimoErrore().isEmpty());
        // The bitmap starts white, so a count of zero means that nothing was drawn.
        EXPECT_EQ(neri(area), 0);
    }
}

// Here the symbology is found and the refusal comes from zint, as EAN-13 takes no letters; the
// error text is then built from zint's own message.
TEST(CodiceABarre, DatiRifiutatiDaZintSonoUnFallimento)
{
    ControlloImmagine area;
    area.CreaBitmap(300, 50, 1);
    CodiceABarre c;
    c.setSimbologia(13);
    c.setDati(QStringLiteral("ABC"));
    EXPECT_FALSE(c.Disegna(area));
    EXPECT_FALSE(c.UltimoErrore().isEmpty());
    EXPECT_EQ(neri(area), 0);
}

TEST(CodiceABarre, DataMatrixHaModuliQuadrati)
{
    ControlloImmagine area;
    // Three times as wide as high, so that the height has to limit the module: a factor taken from
    // the width alone would push the symbol past the bottom edge.
    area.CreaBitmap(300, 100, 1);
    CodiceABarre c;
    c.setSimbologia(22);
    c.setDati(QStringLiteral("Velmora"));
    ASSERT_TRUE(c.Disegna(area));
    EXPECT_EQ(c.Moduli(), c.Righe());
    const int lato = c.Moduli() * c.PixelModulo();
    EXPECT_LE(lato, 100);
    // the finder pattern: a solid left column and bottom row
    for (int y = 0; y < lato; ++y)
        EXPECT_EQ(area.Pixel(0, y), 0u) << y;
    for (int x = 0; x < lato; ++x)
        EXPECT_EQ(area.Pixel(x, lato - 1), 0u) << x;
    // The first column right of the symbol is white, so the square ends where the module count and
    // size say.
    EXPECT_NE(area.Pixel(lato, lato / 2), 0u);
}
