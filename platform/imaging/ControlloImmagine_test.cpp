/*
 * Checks the bitmap class ControlloImmagine through its public calls, from creating and drawing to
 * rotating, combining, saving and loading. The earlier tests mostly build a small bitmap with
 * known pixels, apply an operation and compare single pixels, or the box of black ones, with
 * values worked out by hand. The later ones send the same drawing along two routes, coded early or
 * late, packed or grey, and demand equal pixels and equal file bytes. Files go into a
 * CartellaTemporanea local to the test. Text reaches the bitmap through DisegnaTesto only after
 * setDisegnoPersistente(true).
 */
#include "platform/imaging/ControlloImmagine.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "platform/imaging/MisuraTesto.h"
#include "platform/imaging/UnitaPagina.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The edges start inverted, so the first black pixel sets all four through min and max. With no
// black pixel they keep these start values, so they mean something only when neri is above 0.
// destra and basso are inclusive: the width is destra - sinistra + 1.
struct Rettangolo {
    int sinistra = 1 << 30;
    int alto = 1 << 30;
    int destra = -1;
    int basso = -1;
    int neri = 0;
};

// The box around the black pixels of a bitmap.
Rettangolo neri(const ControlloImmagine& c)
{
    Rettangolo r;
    // Only exact black counts: a dark grey such as 0x010101 is left out of the box and of the
    // count.
    for (int y = 0; y < c.Altezza(); ++y)
        for (int x = 0; x < c.Larghezza(); ++x)
            if (c.Pixel(x, y) == 0) {
                r.sinistra = std::min(r.sinistra, x);
                r.destra = std::max(r.destra, x);
                r.alto = std::min(r.alto, y);
                r.basso = std::max(r.basso, y);
                ++r.neri;
            }
    return r;
}

// Courier New is a fixed-pitch face that advances 0.6 of the font size per character, which lets
// the tests work out text widths by hand.
QFont courier(double punti)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(punti);
    return font;
}

// A 3 x 2 bitmap of six distinct colours: colore(x, y).
QRgb colore(int x, int y) { return qRgb(40 * x + 10, 100 * y + 20, 7); }

// Red tells the column and green the row, so a misplaced pixel shows where it came from: (2, 1) is
// 90, 120, 7. The bitmap is created anew here, so a second call in the same test also undoes the
// operation tried before. The depth of 24 bits keeps the colours exact for comparison.
void riempiSeiColori(ControlloImmagine& c)
{
    c.CreaBitmap(3, 2, 24);
    c.Disegna([](QPainter& p) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                p.fillRect(x, y, 1, 1, QColor(colore(x, y)));
    });
}

} // namespace

// The width of 37 is no multiple of 8, so at one bit a row ends in a partly used byte (4 full
// bytes and 5 pixels). The pixel read at (36, 20) is the last one of the last row, and white comes
// back without an alpha byte.
TEST(ControlloImmagine, UnaBitmapNuovaEBiancaDellaProfonditaChiesta)
{
    for (int bits : {1, 4, 8, 16, 24}) {
        SCOPED_TRACE(bits);
        ControlloImmagine c;
        c.CreaBitmap(37, 21, bits);
        EXPECT_EQ(c.Larghezza(), 37);
        EXPECT_EQ(c.Altezza(), 21);
        EXPECT_EQ(c.BitsPerPixel(), bits);
        EXPECT_EQ(neri(c).neri, 0);
        EXPECT_EQ(c.Pixel(36, 20), 0xffffffu);
    }
}

// Two ways of reporting an error are pinned down here: Flip and Pixel throw, while DisegnaTesto
// returns a code other than 0 and leaves its message in UltimoErrore.
TEST(ControlloImmagine, SenzaBitmapLeOperazioniSollevanoErrore5)
{
    ControlloImmagine c;
    try {
        c.Flip();
        // Reached only if Flip did not throw; without it, a missing exception would let the test
        // go on as if all were well.
        FAIL() << "nessun errore";
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_THROW(c.Pixel(0, 0), VelmoraError);
    EXPECT_NE(c.DisegnaTesto(0, 0, QStringLiteral("x")), 0);
    EXPECT_FALSE(c.UltimoErrore().isEmpty());
}

TEST(ControlloImmagine, CaricaSegnalaFileMancanteEFormatoNonValido)
{
    CartellaTemporanea cartella;
    // The file exists and has an image extension, but its bytes are plain text, so the failure has
    // to come from reading the content and not from opening the path.
    const QString guasto = cartella.scrivi(QStringLiteral("guasto.tif"), QByteArray("non un'immagine"));
    struct Caso { QString percorso; long numero; };
    // A missing path must give 53, and a present file that holds no image 321.
    const Caso casi[] = {{cartella.file(QStringLiteral("manca.tif")), 53}, {guasto, 321}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.percorso.toStdString());
        ControlloImmagine c;
        try {
            c.Carica(caso.percorso);
            FAIL() << "nessun errore";
        } catch (const VelmoraError& e) {
            EXPECT_EQ(e.Number(), caso.numero);
            EXPECT_FALSE(e.Description().isEmpty());
        }
        // A failed load leaves the object without a bitmap, so a caller can test HaBitmap after
        // catching the error.
        EXPECT_FALSE(c.HaBitmap());
    }
}

TEST(ControlloImmagine, IlTestoCadeNelRiquadroAttesoAQuindiciTwipsPerPixel)
{
    const QString testo = QStringLiteral("HHHHHHHH");
    const QFont font = courier(12);   // 12 points = 16 pixels
    // The measures come in twips and the bitmap is addressed in pixels, hence the division; at 15
    // twips per pixel a text 1152 twips wide takes 76.8 pixels.
    const double larghezza = MisuraTesto::LarghezzaTwips(font, testo) / UnitaPagina::TwipsPerPixel;
    const double altezza = MisuraTesto::AltezzaTwips(font, testo) / UnitaPagina::TwipsPerPixel;
    for (int bits : {1, 24}) {
        // The expected box is the same for the three resolutions: the dpi stored in the bitmap
        // must not change the size or the place of text.
        for (int dpi : {96, 204, 300}) {
            SCOPED_TRACE(testing::Message() << bits << " bit, " << dpi << " dpi");
            ControlloImmagine c;
            c.CreaBitmap(600, 200, bits);
            c.setRisoluzione(dpi, dpi);
            c.setFont(font);
            c.setDisegnoPersistente(true);
            ASSERT_EQ(c.DisegnaTesto(100.0f, 50.0f, testo), 0);
            c.setDisegnoPersistente(false);
            const Rettangolo r = neri(c);
            // This must come before the edge checks: with nothing drawn destra and basso stay at
            // -1 and would pass both upper limits.
            ASSERT_GT(r.neri, 0);
            EXPECT_GE(r.sinistra, 100);
            EXPECT_LE(r.destra, 100 + larghezza);
            EXPECT_GE(r.alto, 50);
            EXPECT_LE(r.basso, 50 + altezza);
            // capitals of a 16-pixel font stand 9 to 13 pixels tall, 8 of them over some 77 pixels
            EXPECT_GE(r.basso - r.alto + 1, 9);
            EXPECT_LE(r.basso - r.alto + 1, 13);
            // Eight characters of 16 pixels at 0.6 each make 76.8 pixels. The margin of 3 leaves
            // room for rounding in the font metrics.
            EXPECT_NEAR(larghezza, 8 * 16 * 0.6, 3);
        }
    }
}

TEST(ControlloImmagine, IlTestoSuUnBitNonLasciaGrigi)
{
    ControlloImmagine c;
    c.CreaBitmap(300, 60, 1);
    c.setFont(courier(10));
    c.setDisegnoPersistente(true);
    // A start at fractions of a pixel is where smoothed glyph edges would show, so it is a hard
    // case for pure black and white.
    c.DisegnaTesto(3.5f, 4.25f, QStringLiteral("Riga di prova 1.234,56"));
    const QImage immagine = c.Immagine();
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            // Any value between 0 and 255 would be an edge smoothed into grey; the assertion stops
            // at the first one and prints its place.
            const int g = qGray(immagine.pixel(x, y));
            ASSERT_TRUE(g == 0 || g == 255) << x << "," << y;
        }
}

// Persistent drawing is off on a new object. The call still returns 0 for success, yet no black
// pixel may appear, so the return code does not tell whether the bitmap changed.
TEST(ControlloImmagine, SenzaDisegnoPersistenteIlTestoNonEntraNellaBitmap)
{
    ControlloImmagine c;
    c.CreaBitmap(200, 50, 1);
    c.setFont(courier(12));
    EXPECT_EQ(c.DisegnaTesto(10, 10, QStringLiteral("ABC")), 0);
    EXPECT_EQ(neri(c).neri, 0);
}

// Persistent drawing is not switched on here, and the rotated text must enter the bitmap all the
// same, unlike text from DisegnaTesto.
TEST(ControlloImmagine, IlTestoRuotatoDiNovantaGradiScorreInVerticale)
{
    ControlloImmagine c;
    c.CreaBitmap(200, 300, 1);
    c.setFont(courier(12));
    ASSERT_EQ(c.DisegnaTestoRuotato(20, 30, QStringLiteral("HHHHHHHH"), 90), 0);
    const Rettangolo r = neri(c);
    ASSERT_GT(r.neri, 0);
    EXPECT_GE(r.sinistra, 20);
    EXPECT_GE(r.alto, 30);
    // Eight capitals run about 77 pixels along the line and stand at most 13 high, so turned text
    // is far more than three times as tall as it is wide. Unturned text would fail by a wide
    // margin.
    EXPECT_GT(r.basso - r.alto, 3 * (r.destra - r.sinistra));
}

TEST(ControlloImmagine, RuotaSpostaIPixelInSensoOrario)
{
    ControlloImmagine c;
    riempiSeiColori(c);
    // Angles are in hundredths of a degree, so 9000 is a quarter turn. With true the bitmap takes
    // the size of the turned picture, here 2 x 3 instead of 3 x 2.
    c.Ruota(9000, true, Qt::white);
    ASSERT_EQ(c.Larghezza(), 2);
    ASSERT_EQ(c.Altezza(), 3);
    // Clockwise, the source pixel (x, y) lands at (1 - y, x): the top left (0, 0) goes to the top
    // right (1, 0). The mask removes the alpha byte that qRgb sets and Pixel does not return.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(c.Pixel(1 - y, x), colore(x, y) & 0xffffffu) << x << "," << y;

    // The colours are laid down again because the bitmap is now 2 x 3. After a half turn (0, 0)
    // must be found at (2, 1), the opposite corner.
    riempiSeiColori(c);
    c.Ruota(18000, true, Qt::white);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(c.Pixel(2 - x, 1 - y), colore(x, y) & 0xffffffu);
}

TEST(ControlloImmagine, RuotaDiUnAngoloQualsiasiRiempieGliAngoliScoperti)
{
    ControlloImmagine c;
    c.CreaBitmap(100, 100, 1);
    c.Riempi(Qt::black);
    c.Ruota(4500, true, Qt::white);
    // The diagonal of a 100-pixel square is 141.4, so either rounding, 141 or 142, is accepted.
    EXPECT_NEAR(c.Larghezza(), 142, 1);
    EXPECT_NEAR(c.Altezza(), 142, 1);
    EXPECT_EQ(c.BitsPerPixel(), 1);
    // The corner is not covered by the turned square and takes the fill colour, while the centre
    // stays black.
    EXPECT_EQ(c.Pixel(0, 0), 0xffffffu);
    EXPECT_EQ(c.Pixel(c.Larghezza() / 2, c.Altezza() / 2), 0u);

    c.CreaBitmap(100, 50, 1);
    c.Riempi(Qt::black);
    // With false the size stays 100 x 50 and the turned picture is cut. The corner (0, 0) lies
    // about 53 pixels from the centre along the turned long axis, whose half is 50, so it is
    // uncovered and must be white.
    c.Ruota(4500, false, Qt::white);
    EXPECT_EQ(c.Larghezza(), 100);
    EXPECT_EQ(c.Altezza(), 50);
    EXPECT_EQ(c.Pixel(0, 0), 0xffffffu);
}

TEST(ControlloImmagine, FlipCapovolgeEReverseSpecchia)
{
    ControlloImmagine c;
    riempiSeiColori(c);
    // Flip swaps the rows and keeps the columns: (0, 0) now shows what was at (0, 1).
    c.Flip();
    EXPECT_EQ(c.Pixel(0, 0), colore(0, 1) & 0xffffffu);
    EXPECT_EQ(c.Pixel(2, 1), colore(2, 0) & 0xffffffu);
    // A fresh pattern is needed, or Reverse would act on the flipped picture. It swaps the columns
    // and keeps the rows, so (0, 0) shows what was at (2, 0).
    riempiSeiColori(c);
    c.Reverse();
    EXPECT_EQ(c.Pixel(0, 0), colore(2, 0) & 0xffffffu);
    EXPECT_EQ(c.Pixel(2, 1), colore(0, 1) & 0xffffffu);
}

TEST(ControlloImmagine, RitagliaTieneSoloIlRettangolo)
{
    ControlloImmagine c;
    riempiSeiColori(c);
    // The arguments are left, top, width and height. Five rows are asked for and two exist, so the
    // result is 2 x 2 and its (0, 0) is the old (1, 0).
    c.Ritaglia(1, 0, 2, 5);   // clipped to the bitmap
    ASSERT_EQ(c.Larghezza(), 2);
    ASSERT_EQ(c.Altezza(), 2);
    EXPECT_EQ(c.Pixel(0, 0), colore(1, 0) & 0xffffffu);
    EXPECT_EQ(c.Pixel(1, 1), colore(2, 1) & 0xffffffu);
    // A rectangle wholly outside the bitmap leaves nothing to keep and is an error, unlike one
    // that merely reaches over the edge.
    EXPECT_THROW(c.Ritaglia(10, 10, 2, 2), VelmoraError);
}

TEST(ControlloImmagine, IngrandisciAggiungeBiancoERidimensionaScala)
{
    ControlloImmagine c;
    c.CreaBitmap(10, 10, 1);
    c.Riempi(Qt::black);
    // Growing does not scale: the old 10 x 10 square stays at the top left, with its last black
    // pixel at (9, 9), and the new columns and rows are white.
    c.Ingrandisci(30, 20);
    EXPECT_EQ(c.Larghezza(), 30);
    EXPECT_EQ(c.Altezza(), 20);
    EXPECT_EQ(c.Pixel(9, 9), 0u);
    EXPECT_EQ(c.Pixel(10, 9), 0xffffffu);
    EXPECT_EQ(c.Pixel(9, 10), 0xffffffu);

    for (ModoRidimensiona modo : {ModoRidimensiona::Normale, ModoRidimensiona::FavorisciNero, ModoRidimensiona::Ricampiona}) {
        ControlloImmagine r;
        r.CreaBitmap(10, 10, 1);
        r.Riempi(Qt::black);
        // Widening first gives a picture with a black left half and a white right half, so the
        // scaling that follows has a border to move.
        r.Ingrandisci(20, 10);
        // Doubling the width takes the border from column 10 to column 20. Columns 5 and 35 lie
        // well away from it, so the three modes must agree there however they treat the border
        // itself.
        r.Ridimensiona(40, 5, modo);
        EXPECT_EQ(r.Larghezza(), 40);
        EXPECT_EQ(r.Altezza(), 5);
        EXPECT_EQ(r.Pixel(5, 2), 0u);
        EXPECT_EQ(r.Pixel(35, 2), 0xffffffu);
    }
}

TEST(ControlloImmagine, CambiaColoriPortaAllaProfonditaChiesta)
{
    ControlloImmagine c;
    c.CreaBitmap(64, 64, 24);
    c.Disegna([](QPainter& p) {
        // Red climbs from 0 to 252 while green falls from 255 to 3, which gives 64 distinct
        // colours for the reductions to work on.
        for (int x = 0; x < 64; ++x)
            p.fillRect(x, 0, 1, 64, QColor(x * 4, 255 - x * 4, 128));
    });
    // The changes are chained, each starting from the previous result: 24 to 8, to 16, to 1 and
    // back to 16 bits.
    c.CambiaColori(8, Tavolozza::Optimized, Dither::None);
    EXPECT_EQ(c.BitsPerPixel(), 8);
    c.CambiaColori(16, Tavolozza::ByteOrderBGR, Dither::None);
    EXPECT_EQ(c.BitsPerPixel(), 16);
    c.CambiaColori(1, Tavolozza::Optimized, Dither::None);
    EXPECT_EQ(c.BitsPerPixel(), 1);
    const QImage immagine = c.Immagine();
    // Without dithering a one-bit picture may hold nothing but black and white; one row is enough
    // because the columns are of a single colour.
    for (int x = 0; x < 64; ++x) {
        const int g = qGray(immagine.pixel(x, 10));
        EXPECT_TRUE(g == 0 || g == 255);
    }
    c.CambiaColori(16, Tavolozza::ByteOrderBGR, Dither::None);
    EXPECT_EQ(c.BitsPerPixel(), 16);
    EXPECT_EQ(c.Larghezza(), 64);
    // Three bits is not an accepted depth and must raise an error.
    EXPECT_THROW(c.CambiaColori(3, Tavolozza::Optimized, Dither::None), VelmoraError);
}

TEST(ControlloImmagine, LoSfondoCopiatoPerOgniPaginaRestaIntattoEUgualeDopoLUnBit)
{
    ControlloImmagine sfondo;
    sfondo.CreaBitmap(40, 20, 1);
    sfondo.Disegna([](QPainter& p) { p.fillRect(3, 4, 10, 5, Qt::black); });
    const QImage originale = sfondo.Immagine();
    ControlloImmagine pagina;
    // The same page object is used again, so the square drawn in one round must be gone after the
    // next CopiaDa; the comparison with originale shows it.
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        pagina.CopiaDa(sfondo);
        pagina.CambiaColori(1, Tavolozza::Optimized, Dither::None);
        EXPECT_EQ(pagina.Immagine(), originale);
        // Equal pixels but different cache keys: the page holds a picture of its own, apart from
        // the one of the background.
        EXPECT_NE(pagina.Immagine().cacheKey(), sfondo.Immagine().cacheKey());
        pagina.Disegna([](QPainter& p) { p.fillRect(30, 10, 4, 4, Qt::black); });
        EXPECT_EQ(qGray(pagina.Pixel(31, 11)), 0);
        EXPECT_EQ(sfondo.Immagine(), originale);
    }
    // a grey drawn into the background later is reduced again
    sfondo.Disegna([](QPainter& p) { p.fillRect(20, 2, 2, 2, QColor(200, 200, 200)); });
    pagina.CopiaDa(sfondo);
    pagina.CambiaColori(1, Tavolozza::Optimized, Dither::None);
    // Grey 200 is nearer to white, so the reduction must turn it into 255. A page that took the
    // background for already reduced would still show 200.
    EXPECT_EQ(qGray(pagina.Pixel(20, 2)), 255);
}

TEST(ControlloImmagine, CombinaCopiaIlRettangoloBiancoCompreso)
{
    ControlloImmagine pagina;
    pagina.CreaBitmap(50, 50, 1);
    pagina.Riempi(Qt::black);
    ControlloImmagine sorgente;
    sorgente.CreaBitmap(20, 20, 24);
    sorgente.Disegna([](QPainter& p) { p.fillRect(0, 0, 5, 20, Qt::black); });
    // The target rectangle starts at (10, 10) and the source at (2, 5), so a page pixel (x, y)
    // takes the source pixel (x - 8, y - 5). White is copied like any other colour and does not
    // let the black page show through.
    pagina.Combina(10, 10, 10, 10, sorgente, 2, 5);
    EXPECT_EQ(pagina.Pixel(10, 10), 0u);       // source column 2: black
    EXPECT_EQ(pagina.Pixel(12, 10), 0u);       // source column 4: black
    EXPECT_EQ(pagina.Pixel(13, 10), 0xffffffu);  // source column 5: white covers
    // The last pixel inside the rectangle, taken from the source at (11, 14).
    EXPECT_EQ(pagina.Pixel(19, 19), 0xffffffu);
    EXPECT_EQ(pagina.Pixel(20, 20), 0u);       // outside the rectangle
}

TEST(ControlloImmagine, CombinaXorInverteDoveLaSorgenteENera)
{
    ControlloImmagine pagina;
    pagina.CreaBitmap(4, 1, 1);
    pagina.Disegna([](QPainter& p) { p.fillRect(0, 0, 2, 1, Qt::black); });  // B B W W
    ControlloImmagine sorgente;
    sorgente.CreaBitmap(4, 1, 24);
    sorgente.Disegna([](QPainter& p) {
        p.fillRect(0, 0, 1, 1, QColor(30, 30, 30));    // nearer to black
        p.fillRect(2, 0, 1, 1, QColor(20, 20, 20));
        p.fillRect(3, 0, 1, 1, QColor(220, 220, 220));  // nearer to white
    });
    // A dark source pixel inverts the page and a light one leaves it alone. Source dark, white,
    // dark, light over B B W W gives W B B W. The greys also show that the source is judged black
    // or white by nearness, not by exact value.
    pagina.Combina(0, 0, 4, 1, sorgente, 0, 0, ModoCombina::XorNero);
    EXPECT_EQ(pagina.Pixel(0, 0), 0xffffffu);
    EXPECT_EQ(pagina.Pixel(1, 0), 0u);
    EXPECT_EQ(pagina.Pixel(2, 0), 0u);
    EXPECT_EQ(pagina.Pixel(3, 0), 0xffffffu);
}

TEST(ControlloImmagine, DisegnaInStiraLImmagineNelRettangolo)
{
    ControlloImmagine figura;
    figura.CreaBitmap(10, 10, 1);
    figura.Riempi(Qt::black);
    ControlloImmagine pagina;
    pagina.CreaBitmap(100, 100, 1);
    // The 10 x 10 figure is stretched to 40 x 10 at (20, 30), so its last column is 20 + 40 - 1 =
    // 59 and its last row 39.
    figura.DisegnaIn(pagina, 20, 30, 40, 10);
    const Rettangolo r = neri(pagina);
    EXPECT_EQ(r.sinistra, 20);
    EXPECT_EQ(r.alto, 30);
    EXPECT_EQ(r.destra, 59);
    EXPECT_EQ(r.basso, 39);
    // The count of 40 x 10 pixels shows that the box is solid, which its four edges alone would
    // not prove.
    EXPECT_EQ(r.neri, 400);
}

TEST(ControlloImmagine, SalvaECaricaConservanoDimensioniProfonditaERisoluzione)
{
    // bits is the depth of the bitmap saved and bitsLetti the depth expected on reading. They
    // differ where the format holds one bit only, as for the 24-bit page saved as CcittG31D.
    struct Caso { FormatoFile formato; int bits; const char* nome; int bitsLetti; };
    const Caso casi[] = {
        {FormatoFile::Bmp, 1, "a.bmp", 1},        {FormatoFile::Bmp, 24, "b.bmp", 24},
        {FormatoFile::Bmp, 8, "c.bmp", 8},        {FormatoFile::Png, 1, "d.png", 1},
        {FormatoFile::Png, 24, "e.png", 24},      {FormatoFile::Jfif, 24, "f.jpg", 24},
        {FormatoFile::Tif, 1, "g.tif", 1},        {FormatoFile::TifPackBits, 1, "h.tif", 1},
        {FormatoFile::TifPackBits, 8, "i.tif", 8}, {FormatoFile::CcittG31D, 24, "j.tif", 1},
        {FormatoFile::CcittG32D, 1, "k.tif", 1},  {FormatoFile::CcittG4, 1, "l.tif", 1},
        {FormatoFile::Jtif, 24, "m.tif", 24},     {FormatoFile::Tif, 24, "n.tif", 24},
    };
    CartellaTemporanea cartella;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ControlloImmagine c;
        c.CreaBitmap(173, 91, caso.bits);
        // Different values across and down reveal a swap of the two. Bmp and Png store dots per
        // metre, where 200 dpi becomes 7874, so reading has to round back to 200 and not cut to
        // 199.
        c.setRisoluzione(200, 100);
        c.Disegna([](QPainter& p) { p.fillRect(10, 20, 30, 40, Qt::black); });
        const QString percorso = cartella.file(QString::fromLatin1(caso.nome));
        c.Salva(percorso, caso.formato);
        ControlloImmagine letto;
        letto.Carica(percorso);
        EXPECT_EQ(letto.Larghezza(), 173);
        EXPECT_EQ(letto.Altezza(), 91);
        EXPECT_EQ(letto.BitsPerPixel(), caso.bitsLetti);
        EXPECT_EQ(letto.RisoluzioneX(), 200);
        EXPECT_EQ(letto.RisoluzioneY(), 100);
        // Limits instead of exact values, since the JPEG formats change pixels slightly. Column 25
        // is inside the rectangle, which spans 10 to 39, and column 100 is outside.
        EXPECT_LT(qGray(letto.Pixel(25, 40)), 60);
        EXPECT_GT(qGray(letto.Pixel(100, 40)), 200);
    }
}

TEST(ControlloImmagine, SalvaInUnaCartellaMancanteSollevaErrore)
{
    CartellaTemporanea cartella;
    ControlloImmagine c;
    c.CreaBitmap(10, 10, 1);
    EXPECT_THROW(c.Salva(cartella.file(QStringLiteral("manca/pagina.tif")), FormatoFile::Tif), VelmoraError);
}

TEST(ControlloImmagine, SalvaSostituisceIlFileSenzaLasciareTemporanei)
{
    CartellaTemporanea cartella;
    const QString percorso = cartella.file(QStringLiteral("Pag_001.tif"));
    ControlloImmagine c;
    c.CreaBitmap(20, 10, 1);
    c.Salva(percorso, FormatoFile::CcittG4);
    // A second page of another size goes to the same path, so the width of 30 read at the end
    // proves that the new file took the place of the old.
    c.CreaBitmap(30, 15, 1);
    c.Salva(percorso, FormatoFile::CcittG4);
    // Hidden files are listed too, so a leftover temporary file with a dotted name would also be
    // caught.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Pag_001.tif")});
    // Temporary files are commonly created readable by their owner alone; the saved page must be
    // readable by other users as well.
    EXPECT_TRUE(QFile::permissions(percorso) & QFile::ReadOther);
    ControlloImmagine letto;
    letto.Carica(percorso);
    EXPECT_EQ(letto.Larghezza(), 30);
}

// A G3 page's file is made while the page is coded: it replaces the old one all the same, and a missing folder
// is still an error that leaves nothing behind.
TEST(ControlloImmagine, LaPaginaG3SostituisceIlFileOSollevaErroreSenzaLasciareTemporanei)
{
    CartellaTemporanea cartella;
    const QString percorso = cartella.file(QStringLiteral("Pag_001.tif"));
    ControlloImmagine c;
    // The second page is taller than the first, so the height of 700 read back shows which of the
    // two is in the file.
    for (const int altezza : {400, 700}) {
        c.CreaBitmap(1728, altezza, 1);
        c.Disegna([&](QPainter& p) { p.fillRect(100, altezza - 50, 300, 20, Qt::black); });
        c.Salva(percorso, FormatoFile::CcittG31D);
    }
    // The failed save comes after the good ones on the same object and must leave the earlier file
    // in place and readable.
    EXPECT_THROW(c.Salva(cartella.file(QStringLiteral("manca/pagina.tif")), FormatoFile::CcittG31D), VelmoraError);
    // Folders are listed as well as files, which also shows that the save did not create the
    // missing folder.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Pag_001.tif")});
    ControlloImmagine letto;
    letto.Carica(percorso);
    EXPECT_EQ(letto.Altezza(), 700);
    // The mark of the second page covers rows 650 to 669, so row 660 is black and row 600 white;
    // in the first page it began at row 350.
    EXPECT_EQ(letto.Pixel(150, 660), 0u);
    EXPECT_EQ(letto.Pixel(150, 600), 0xffffffu);
}

// A G3 page coded while it is drawn gives the file of the page coded once drawn, also when the drawing goes
// back into rows already coded, changes the bitmap otherwise, or hands a copy of it out meanwhile.
TEST(ControlloImmagine, LaPaginaG3CodificataDuranteIlDisegnoDaLoStessoFile)
{
    enum class Dopo { Niente, TestoInAlto, Rettangolo, Copia, AltroFormato };
    const Dopo casi[] = {Dopo::Niente, Dopo::TestoInAlto, Dopo::Rettangolo, Dopo::Copia, Dopo::AltroFormato};
    CartellaTemporanea cartella;
    // Draws one page and returns the bytes of its file. The two routes differ in the early coding
    // and in the file name, so any difference in the bytes comes from the coding.
    const auto pagina = [&](bool anticipa, Dopo dopo) {
        const QString percorso = cartella.file(anticipa ? QStringLiteral("anticipata.tif") : QStringLiteral("pagina.tif"));
        ControlloImmagine c;
        c.CreaBitmap(1728, 1100, 1);
        // Asked for on a blank bitmap, before the first line of text is drawn.
        if (anticipa)
            c.AnticipaCodificaG3();
        c.setDisegnoPersistente(true);
        c.setFont(courier(10));
        QImage copia;
        for (int riga = 0; riga < 26; ++riga) {
            // Lines go down the page 40 rows apart, the last at 40 * 25 + 3 = 1003, and TestoSotto
            // is told of each position before its text is drawn.
            const auto y = float(40 * riga + 3);
            c.TestoSotto(y);
            c.DisegnaTesto(float(7 * riga), y, QStringLiteral("Riga %1 della pagina di prova, importo 1.234,56").arg(riga));
            // The copy is taken in mid-page, at row 483, and is still held while the other 13
            // lines are drawn.
            if (riga == 12 && dopo == Dopo::Copia)
                copia = c.ImmagineBitmap();
        }
        // Row 45 lies far above the last position given to TestoSotto, 1003, so this text falls
        // into rows that may already be coded. The rectangle at row 200 does the same through the
        // painter.
        if (dopo == Dopo::TestoInAlto)
            c.DisegnaTesto(300, 45, QStringLiteral("di nuovo in alto"));
        if (dopo == Dopo::Rettangolo)
            c.Disegna([](QPainter& p) { p.fillRect(50, 200, 400, 30, Qt::black); });
        // Saving in another format before the G3 save must not disturb the page coded so far.
        if (dopo == Dopo::AltroFormato)
            c.Salva(cartella.file(QStringLiteral("packbits.tif")), FormatoFile::TifPackBits);
        copia = QImage();
        c.Salva(percorso, FormatoFile::CcittG31D);
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const Dopo dopo : casi) {
        SCOPED_TRACE(int(dopo));
        const QByteArray attesa = pagina(false, dopo);
        // A file that cannot be opened comes back as an empty array, and two empty arrays would be
        // equal; the minimum size rules that out.
        ASSERT_GT(attesa.size(), 1000);
        EXPECT_EQ(pagina(true, dopo), attesa);
    }
}

TEST(ControlloImmagine, LaBitmapPerIlPdfHaGliStessiPixelConNeroAZero)
{
    // 64 pixels fill 8 bytes exactly, while 61 leave 5 pixels in a last, partly used byte.
    for (const int larghezza : {64, 61}) {
        SCOPED_TRACE(larghezza);
        ControlloImmagine lead;
        lead.CreaBitmap(larghezza, 20, 1);
        lead.Disegna([](QPainter& p) { p.fillRect(3, 2, 50, 9, Qt::black); });
        const QImage bitmap = lead.ImmagineBitmap();
        ASSERT_EQ(bitmap.format(), QImage::Format_Mono);
        // The order of the table matters as much as its colours: index 0 is black, so a clear bit
        // means black.
        EXPECT_EQ(bitmap.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < larghezza; ++x)
                ASSERT_EQ(bitmap.pixel(x, y), lead.Pixel(x, y) == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << x << "," << y;
    }
    ControlloImmagine colori;
    colori.CreaBitmap(8, 8, 24);
    // A colour bitmap is not packed: it comes back in the same format that Immagine gives.
    EXPECT_EQ(colori.ImmagineBitmap().format(), colori.Immagine().format());
}

TEST(ControlloImmagine, LaBitmapPerIlPdfRestaLaStessaFinchéIlDisegnoNonCambia)
{
    ControlloImmagine sfondo;
    sfondo.CreaBitmap(64, 20, 1);
    sfondo.Disegna([](QPainter& p) { p.drawRect(1, 1, 60, 16); });
    ControlloImmagine lead;
    lead.CopiaDa(sfondo);
    // QImage gives a new cache key when its content changes, so an equal key means that the
    // picture was not built again. The test follows that key through calls, copies and drawing.
    const qint64 prima = lead.ImmagineBitmap().cacheKey();
    EXPECT_EQ(lead.ImmagineBitmap().cacheKey(), prima);
    lead.CopiaDa(sfondo);
    EXPECT_EQ(lead.ImmagineBitmap().cacheKey(), prima) << "the same background copied again";
    lead.setFont(QFont(QStringLiteral("Courier New"), 8));
    lead.setDisegnoPersistente(true);
    ASSERT_EQ(lead.DisegnaTesto(2, 2, QStringLiteral("X")), 0);
    // Kept in a variable for its key: the later fill must give yet another picture, so both ways
    // of drawing, text and painter, have to renew the bitmap.
    const QImage disegnata = lead.ImmagineBitmap();
    EXPECT_NE(disegnata.cacheKey(), prima);
    EXPECT_EQ(sfondo.ImmagineBitmap().pixel(1, 1) & 0xffffffu, 0u) << "the source keeps its own picture";
    lead.Disegna([](QPainter& p) { p.fillRect(40, 5, 10, 5, Qt::black); });
    EXPECT_NE(lead.ImmagineBitmap().cacheKey(), disegnata.cacheKey());
    // Checks the content as well as the key: (45, 7) lies inside the rectangle just filled.
    EXPECT_EQ(lead.ImmagineBitmap().pixel(45, 7) & 0xffffffu, 0u);
}

namespace {

// The same operations on a 1-bit bitmap kept packed and on one turned into its Grayscale8 form first.
struct DueForme {
    ControlloImmagine impaccata;
    ControlloImmagine inGrigi;

    // The operation runs twice, first on the packed bitmap and then on the grey one, so it must
    // not depend on anything its first run changed.
    template <class F>
    void Entrambe(F operazione)
    {
        operazione(impaccata);
        operazione(inGrigi);
    }
};

// Returns an empty array when the file cannot be opened, so a caller has to check for that before
// taking two equal results as proof.
QByteArray Contenuto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares the pictures, then the packed bitmaps index by index, then the bytes of ten saved
// files. The fatal assertions leave this helper only, and the calling test goes on.
void StessiPixelEStessiFile(ControlloImmagine& impaccata, ControlloImmagine& inGrigi, const CartellaTemporanea& cartella)
{
    ASSERT_EQ(impaccata.Immagine(), inGrigi.Immagine());
    const QImage bitmap = impaccata.ImmagineBitmap();
    const QImage attesa = inGrigi.ImmagineBitmap();
    ASSERT_EQ(bitmap.format(), QImage::Format_Mono);
    EXPECT_EQ(bitmap.colorTable(), attesa.colorTable());
    EXPECT_EQ(bitmap.dotsPerMeterX(), attesa.dotsPerMeterX());
    // Going pixel by pixel leaves out the unused bits at the end of a row, such as the last 3 of a
    // row 173 pixels wide.
    for (int y = 0; y < attesa.height(); ++y)
        for (int x = 0; x < attesa.width(); ++x)
            ASSERT_EQ(bitmap.pixelIndex(x, y), attesa.pixelIndex(x, y)) << x << "," << y;
    struct Caso { FormatoFile formato; int bits; };
    const Caso casi[] = {{FormatoFile::CcittG4, 1}, {FormatoFile::CcittG31D, 1}, {FormatoFile::CcittG32D, 1},
                         {FormatoFile::TifPackBits, 1}, {FormatoFile::Tif, 1}, {FormatoFile::TifPackBits, 8},
                         {FormatoFile::Bmp, 1}, {FormatoFile::Bmp, 8}, {FormatoFile::Png, 1}, {FormatoFile::Jtif, 8}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(int(caso.formato));
        SCOPED_TRACE(caso.bits);
        // The paths have no extension, so the format comes from the argument alone. Both files are
        // written again in each round.
        impaccata.Salva(cartella.file(QStringLiteral("a")), caso.formato, caso.bits);
        inGrigi.Salva(cartella.file(QStringLiteral("b")), caso.formato, caso.bits);
        const QByteArray scritto = Contenuto(cartella.file(QStringLiteral("a")));
        EXPECT_FALSE(scritto.isEmpty());
        EXPECT_EQ(scritto, Contenuto(cartella.file(QStringLiteral("b"))));
    }
}

} // namespace

TEST(ControlloImmagine, LaBitmapImpaccataDaGliStessiPixelEFileDellaFormaInGrigi)
{
    CartellaTemporanea cartella;
    // 176 is 22 full bytes, while 173 is 21 bytes and 5 pixels, which tests the end of the row.
    for (const int larghezza : {176, 173}) {
        SCOPED_TRACE(larghezza);
        DueForme d;
        d.Entrambe([&](ControlloImmagine& c) {
            c.CreaBitmap(larghezza, 70, 1);
            c.setRisoluzione(204, 196);
        });
        // Draws nothing: opening a painter is enough to turn this bitmap into its grey form, while
        // the other stays packed.
        d.inGrigi.Disegna([](QPainter&) {});
        StessiPixelEStessiFile(d.impaccata, d.inGrigi, cartella);
        // fills near black and near white, then text runs at fractions of a pixel, cut by the edges
        for (const QColor& colore : {QColor(90, 90, 90), QColor(200, 200, 200)}) {
            d.Entrambe([&](ControlloImmagine& c) { c.Riempi(colore); });
            ASSERT_EQ(d.impaccata.Immagine(), d.inGrigi.Immagine()) << colore.name().toStdString();
        }
        // The first text begins left of the bitmap, the third has some 30 pixels left before the
        // right edge, and the last starts at row 62 of 70 with a font of about 19 pixels, so it is
        // cut at the bottom.
        d.Entrambe([&](ControlloImmagine& c) {
            c.setFont(courier(14));
            c.setDisegnoPersistente(true);
            c.DisegnaTesto(-7.5f, 3.0f, QStringLiteral("fattura 0042"));
            c.DisegnaTesto(11.3f, 20.6f, QStringLiteral("cliente"));
            c.DisegnaTesto(float(larghezza) - 30.2f, 40.0f, QStringLiteral("oltre il bordo"));
            c.DisegnaTesto(50.0f, 62.0f, QStringLiteral("in basso"));
            c.setDisegnoPersistente(false);
        });
        StessiPixelEStessiFile(d.impaccata, d.inGrigi, cartella);
        // the painter after the runs, then a copy of the picture and a reduction to one bit again
        d.Entrambe([](ControlloImmagine& c) {
            // Grey 60 is neither of the two colours of the bitmap, so the reduction to one bit
            // that follows has something to decide.
            c.Disegna([](QPainter& p) { p.fillRect(100, 10, 30, 12, QColor(60, 60, 60)); });
            c.CambiaColori(1, Tavolozza::Optimized, Dither::None);
        });
        StessiPixelEStessiFile(d.impaccata, d.inGrigi, cartella);
    }
}

TEST(ControlloImmagine, LoSfondoImpaccatoPerOgniPaginaPortaIlTestoComeInGrigi)
{
    CartellaTemporanea cartella;
    ControlloImmagine sfondo;
    sfondo.CreaBitmap(181, 90, 1);
    sfondo.Disegna([](QPainter& p) { p.drawRect(2, 2, 170, 80); });
    DueForme d;
    for (int pagina = 0; pagina < 3; ++pagina) {
        SCOPED_TRACE(pagina);
        // Pages 0 and 2 reduce the copied background to one bit before the text, and page 1 does
        // not, so both ways of preparing a page are covered.
        d.Entrambe([&](ControlloImmagine& c) {
            c.CopiaDa(sfondo);
            if (pagina != 1)   // the second page draws on the background as it was copied in
                c.CambiaColori(1, Tavolozza::Optimized, Dither::None);
        });
        d.inGrigi.Disegna([](QPainter&) {});
        d.Entrambe([&](ControlloImmagine& c) {
            // The size grows from 10 to 12 points, so text left over from an earlier page would
            // not be hidden under the new one.
            c.setFont(courier(10 + pagina));
            c.setDisegnoPersistente(true);
            c.DisegnaTesto(4.4f, 5.0f, QStringLiteral("Pagina %1").arg(pagina + 1));
            c.setDisegnoPersistente(false);
        });
        StessiPixelEStessiFile(d.impaccata, d.inGrigi, cartella);
        // (2, 2) is a corner of the frame. (10, 10) lies in the area where the pages write their
        // text, so it would show text leaking into the background.
        EXPECT_EQ(sfondo.Pixel(2, 2), 0u);
        EXPECT_EQ(sfondo.Pixel(10, 10), 0xffffffu) << "the background keeps its own picture";
    }
}
