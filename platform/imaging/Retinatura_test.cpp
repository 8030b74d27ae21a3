/*
 * Checks the reduction to black and white from three sides: the share of black each dithering
 * method gives on flat greys, the threshold used without dithering, and how Normalizza treats
 * pixels and shared image data. The images are built in memory and small enough to work out the
 * expected values by hand.
 */
#include "platform/imaging/Retinatura.h"

#include <gtest/gtest.h>

namespace {

// Returns the share of pixels equal to 0, and clears soloPuri if a value other than 0 or 255 turns
// up.
double quotaNera(const QImage& immagine, bool& soloPuri)
{
    int neri = 0;
    soloPuri = true;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const uchar v = immagine.constScanLine(y)[x];
            soloPuri = soloPuri && (v == 0 || v == 255);
            neri += v == 0;
        }
    return double(neri) / (immagine.width() * immagine.height());
}

} // namespace

TEST(Retinatura, OgniMetodoRendeSoloNeroEBiancoConLaDensitaDelGrigio)
{
    struct Caso { Dither metodo; const char* nome; };
    const Caso casi[] = {
        {Dither::FloydStein, "FloydStein"}, {Dither::Stucki, "Stucki"}, {Dither::Sierra, "Sierra"},
        {Dither::StevensonArce, "StevensonArce"}, {Dither::Jarvis, "Jarvis"}, {Dither::Ordered, "Ordered"},
        {Dither::Clustered, "Clustered"},
    };
    for (int grigio : {64, 128, 192}) {
        // 128 is a multiple of both matrix sides, 8 and 4, so only whole tiles are counted.
        QImage sorgente(128, 128, QImage::Format_RGB32);
        sorgente.fill(QColor(grigio, grigio, grigio));
        for (const Caso& caso : casi) {
            SCOPED_TRACE(testing::Message() << caso.nome << " grigio " << grigio);
            const QImage risultato = Retinatura::UnBit(sorgente, caso.metodo);
            ASSERT_EQ(risultato.format(), QImage::Format_Grayscale8);
            ASSERT_EQ(risultato.size(), sorgente.size());
            bool soloPuri = false;
            const double quota = quotaNera(risultato, soloPuri);
            EXPECT_TRUE(soloPuri);
            // Grey 64 should leave about 1 - 64 / 255 = 0.749 black; Ordered gives 48 cells of 64,
            // or 0.75. The tolerance also covers the error lost at the borders by diffusion.
            EXPECT_NEAR(quota, 1.0 - grigio / 255.0, 0.04);
        }
    }
}

TEST(Retinatura, SenzaRetinaturaVinceIlColorePiuVicino)
{
    QImage sorgente(4, 1, QImage::Format_RGB32);
    // 127 and 128 lie on the two sides of the threshold. The dark blue and the yellow show that
    // colours are judged by their grey value.
    sorgente.setPixel(0, 0, qRgb(127, 127, 127));
    sorgente.setPixel(1, 0, qRgb(128, 128, 128));
    sorgente.setPixel(2, 0, qRgb(0, 0, 90));
    sorgente.setPixel(3, 0, qRgb(255, 255, 0));
    const QImage risultato = Retinatura::UnBit(sorgente, Dither::None);
    const uchar* riga = risultato.constScanLine(0);
    EXPECT_EQ(riga[0], 0);
    EXPECT_EQ(riga[1], 255);
    EXPECT_EQ(riga[2], 0);
    EXPECT_EQ(riga[3], 255);
}

TEST(Retinatura, NormalizzaForzaOgniGrigioEStaccaSempreLaCopia)
{
    // 19 pixels a row: eight at a time and the three left over
    QImage originale(19, 3, QImage::Format_Grayscale8);
    originale.fill(255);
    originale.scanLine(0)[3] = 0;
    struct Caso { int x, y, grigio, atteso; };
    // Columns 7 and 8 lie on either side of the first eight-pixel boundary, and 18 is in the
    // remainder. A column of -1 leaves the picture pure, which takes the path where no row is
    // rewritten.
    const Caso casi[] = {
        {-1, 0, 0, 0}, {5, 1, 1, 0}, {7, 2, 127, 0}, {8, 2, 128, 255}, {13, 1, 254, 255}, {18, 2, 130, 255},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(testing::Message() << "grigio " << caso.grigio << " in " << caso.x << "," << caso.y);
        QImage copia = originale;
        if (caso.x >= 0)
            copia.scanLine(caso.y)[caso.x] = uchar(caso.grigio);
        // Shares its data with copia, so Normalizza has to detach before writing; otherwise the
        // grey checked below would change here too.
        const QImage condivisa = copia;
        Retinatura::Normalizza(copia);
        EXPECT_NE(copia.cacheKey(), condivisa.cacheKey());
        EXPECT_EQ(copia.constScanLine(0)[3], 0);
        if (caso.x >= 0) {
            EXPECT_EQ(copia.constScanLine(caso.y)[caso.x], caso.atteso);
            EXPECT_EQ(condivisa.constScanLine(caso.y)[caso.x], caso.grigio);
        }
        EXPECT_EQ(originale.constScanLine(2)[18], 255);
    }
}
