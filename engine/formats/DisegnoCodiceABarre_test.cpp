/*
 * Draws bar codes onto a blank page through the public function and checks the resulting pixels.
 * Blocco composes the argument, Pagina holds the page and the engine, and Corse and Nero reduce
 * the pixels to run lengths and bounding boxes that the tests compare with the block's geometry.
 * The bar code control is reached through the shared form instance, so module width and readable
 * text are read after the drawing they describe.
 */
#include "engine/formats/DisegnoCodiceABarre.h"

#include "engine/formats/frmNeed.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QRect>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The third parameter and text size are fixed at 00. Padding widens but never shortens a number,
// so a value with too many digits would push the later fields out of place.
QString Blocco(int x, int y, int w, int h, int simbologia, int direzione, int testo, const QString& dati)
{
    const auto n = [](int v, int cifre) { return QStringLiteral("%1").arg(v, cifre, 10, QLatin1Char('0')); };
    return n(x, 4) + n(y, 4) + n(w, 4) + n(h, 4) + n(simbologia, 2) + n(direzione, 1) + QStringLiteral("00")
        + n(testo, 1) + QStringLiteral("00") + n(int(dati.size()), 2) + dati;
}

// Lengths of the alternating runs of a row from x0, starting with black.
std::vector<int> Corse(const ControlloImmagine& p, int y, int x0, int x1)
{
    std::vector<int> corse;
    bool nero = true;
    int lunghezza = 0;
    int x = x0;
    // Leading white is skipped so that the first run is a bar.
    while (x < x1 && p.Pixel(x, y) != 0)
        ++x;
    for (; x < x1; ++x) {
        const bool questo = p.Pixel(x, y) == 0;
        if (questo == nero) {
            ++lunghezza;
        } else {
            corse.push_back(lunghezza);
            nero = questo;
            lunghezza = 1;
        }
    }
    // A run still open at the end counts only if it is black, which drops the white margin on the
    // right: 3 black, 2 white, 1 black, 4 white gives 3, 2, 1. A row with no black gives a single
    // 0.
    if (nero)
        corse.push_back(lunghezza);
    return corse;
}

// Smallest rectangle around the black pixels of the area, in page coordinates; it stays empty when
// there are none.
QRect Nero(const ControlloImmagine& p, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (p.Pixel(x, y) == 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// One bit per pixel makes each pixel plainly black or white, which the comparisons with 0 rely on.
struct Pagina {
    MotoreFormatiProva m;
    ControlloImmagine pagina;
    Pagina() { pagina.CreaBitmap(700, 500, 1); }
    void Disegna(const QString& blocco) { DisegnoCodiceABarre::DisegnaCodiceABarre(pagina, frmNeed::Istanza(), blocco, m.documenti); }
};

} // namespace

TEST(DisegnoCodiceABarre, Ean13SenzaTestoHaLeBarreMisurate)
{
    Pagina p;
    p.Disegna(Blocco(10, 20, 300, 100, 13, 0, 0, QStringLiteral("590123412345")));
    const int modulo = frmNeed::Istanza().Barcod().PixelModulo();
    ASSERT_GE(modulo, 1);
    const std::vector<int> corse = Corse(p.pagina, 60, 0, 700);
    ASSERT_EQ(corse.size(), 59u);   // 30 bars and 29 spaces
    int moduli = 0;
    for (int c : corse) {
        EXPECT_EQ(c % modulo, 0);
        EXPECT_LE(c / modulo, 4);
        moduli += c / modulo;
    }
    // An EAN-13 symbol is 95 modules wide: 3 for each outer guard, 5 for the centre and 7 for each
    // of 12 digits, so 3 + 42 + 5 + 42 + 3.
    EXPECT_EQ(moduli, 95);
    const QRect nero = Nero(p.pagina, QRect(0, 0, 700, 500));
    EXPECT_EQ(nero.left(), 10);
    EXPECT_EQ(nero.top(), 20);
    EXPECT_EQ(nero.width(), 95 * modulo);
    EXPECT_EQ(nero.height(), 90);   // the top tenth is cut when combined
}

TEST(DisegnoCodiceABarre, Ean13ConTestoMetteLeCifreATreQuote)
{
    Pagina p;
    p.Disegna(Blocco(10, 20, 300, 100, 13, 0, 1, QStringLiteral("590123412345")));
    frmNeed& form = frmNeed::Istanza();
    // Twelve digits go in and thirteen come out, the last being the check digit: 17 + 3 * 22 = 83,
    // and 7 more reach 90.
    EXPECT_EQ(form.Barcod().TestoLeggibile(), QStringLiteral("5901234123457"));
    // The form measures in twips, and 15 twips make one pixel at 96 dots per inch.
    const int primo = int(std::nearbyint(form.TextWidth(QStringLiteral("5")) / 15));
    const QRect nero = Nero(p.pagina, QRect(0, 0, 700, 500));
    // the first digit stands left of the bars, which start after it
    const std::vector<int> corse = Corse(p.pagina, 40, 10 + primo, 700);
    int moduli = 0;
    for (int c : corse)
        moduli += c / form.Barcod().PixelModulo();
    EXPECT_EQ(moduli, 95);
    EXPECT_LT(nero.left(), 10 + primo);   // the digit at the left edge
    EXPECT_FALSE(Nero(p.pagina, QRect(10, 20, primo, nero.bottom() - 20)).isEmpty());
    EXPECT_GT(nero.bottom(), 20 + 90 - 14);
}

TEST(DisegnoCodiceABarre, Code128ConTestoSottoLeBarre)
{
    Pagina p;
    p.Disegna(Blocco(50, 50, 400, 80, 3, 0, 1, QStringLiteral("ABC123")));
    const QRect barre = Nero(p.pagina, QRect(0, 50, 700, 80));
    // The block covers rows 50 to 129, so black from row 130 on can only be the added text.
    const QRect testo = Nero(p.pagina, QRect(0, 130, 700, 370));
    EXPECT_EQ(barre.left(), 50);
    EXPECT_FALSE(testo.isEmpty());
    EXPECT_LE(testo.bottom(), 130 + 30);   // 18 points are 24 pixels
}

TEST(DisegnoCodiceABarre, DirezioneVerticaleMetteIlTestoADestra)
{
    Pagina p;
    p.Disegna(Blocco(50, 50, 80, 300, 3, 2, 1, QStringLiteral("ABC123")));
    const QRect barre = Nero(p.pagina, QRect(50, 50, 80, 300));
    // The block ends at column 129; the turned text begins to the right of it.
    const QRect destra = Nero(p.pagina, QRect(130, 50, 100, 300));
    EXPECT_FALSE(barre.isEmpty());
    EXPECT_FALSE(destra.isEmpty());
    EXPECT_GT(destra.height(), destra.width());   // turned text
    // The block ends at row 349, so black from row 360 on would mean the text had gone below the
    // bars.
    EXPECT_TRUE(Nero(p.pagina, QRect(0, 360, 700, 140)).isEmpty());
}

TEST(DisegnoCodiceABarre, SimbologiaSenzaEquivalenteLasciaIlRiquadroBianco)
{
    Pagina p;
    // The control draws nothing for symbology 23: the page stays white, and the failure shows only
    // in the log.
    p.Disegna(Blocco(10, 10, 200, 50, 23, 0, 0, QStringLiteral("1234")));
    EXPECT_TRUE(Nero(p.pagina, QRect(0, 0, 700, 500)).isEmpty());
    EXPECT_TRUE(p.m.HaRiga(QStringLiteral("Codice a barre non disegnato")));
}
