#include "platform/imaging/ImmagineUnBit.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A 1-bit picture with an uneven width, drawn bit by bit: a frame, a diagonal and a black corner.
QImage Disegno(QImage::Format formato, QRgb colore0, QRgb colore1)
{
    QImage immagine(83, 61, formato);
    immagine.setColorTable({colore0, colore1});
    const int nero = colore0 == qRgb(0, 0, 0) ? 0 : 1;
    immagine.fill(1 - nero);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (x == 0 || y == 0 || x == immagine.width() - 1 || x == y || (x > 70 && y > 50))
                immagine.setPixel(x, y, uint(nero));
    immagine.setDotsPerMeterX(7874);
    immagine.setDotsPerMeterY(3937);
    return immagine;
}

// Black and white as Qt's Grayscale8 conversion sees the picture.
QImage Grigi(const QImage& immagine)
{
    return immagine.convertToFormat(QImage::Format_Grayscale8);
}

TEST(ImmagineUnBit, UnBitBiancoENeroImpaccatoComeLoVedonoIGrigi)
{
    const QRgb nero = qRgb(0, 0, 0), bianco = qRgb(255, 255, 255);
    for (const auto formato : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        for (const auto& [colore0, colore1] : {std::pair{nero, bianco}, {bianco, nero}}) {
            SCOPED_TRACE(testing::Message() << formato << " " << std::hex << colore0);
            const QImage immagine = Disegno(formato, colore0, colore1);
            const QImage impaccata = ImmagineUnBit::DaUnBit(immagine);
            ASSERT_EQ(impaccata.format(), QImage::Format_Mono);
            EXPECT_EQ(impaccata.color(0), nero);
            EXPECT_EQ(impaccata.color(1), bianco);
            EXPECT_EQ(impaccata.dotsPerMeterX(), 7874);
            EXPECT_EQ(impaccata.dotsPerMeterY(), 3937);
            EXPECT_EQ(ImmagineUnBit::Grigi(impaccata), Grigi(immagine));
        }
    }
    // anything else is left to the grey road
    EXPECT_TRUE(ImmagineUnBit::DaUnBit(Disegno(QImage::Format_Mono, qRgb(0, 0, 0), qRgb(200, 200, 200))).isNull());
    EXPECT_TRUE(ImmagineUnBit::DaUnBit(Grigi(Disegno(QImage::Format_Mono, nero, bianco))).isNull());
}

// A 1-bit file is loaded packed: the bitmap a PDF job stores is the loaded picture itself, with the pixels the
// grey form had.
TEST(ImmagineUnBit, UnFileAUnBitSiCaricaImpaccato)
{
    CartellaTemporanea cartella;
    for (const char* formato : {"tif", "bmp"}) {
        SCOPED_TRACE(formato);
        const QImage disegno = Disegno(QImage::Format_Mono, qRgb(255, 255, 255), qRgb(0, 0, 0));
        const QString percorso = cartella.file(QStringLiteral("sfondo.") + QLatin1String(formato));
        ASSERT_TRUE(disegno.save(percorso, formato));
        ControlloImmagine controllo;
        controllo.Carica(percorso);
        EXPECT_EQ(controllo.BitsPerPixel(), 1);
        const QImage bitmap = controllo.ImmagineBitmap();
        EXPECT_EQ(bitmap.format(), QImage::Format_Mono);
        EXPECT_EQ(bitmap.cacheKey(), controllo.ImmagineBitmap().cacheKey());
        EXPECT_EQ(controllo.Immagine().convertToFormat(QImage::Format_Grayscale8), Grigi(disegno));
        EXPECT_EQ(controllo.Pixel(0, 10), 0u);
        EXPECT_EQ(controllo.Pixel(10, 30), 0xffffffu);
    }
}

} // namespace
