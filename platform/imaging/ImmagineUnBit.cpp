/*
 * Converts between one-bit bitmaps, packed eight pixels to a byte, and 8-bit grey images. The
 * packed form made here has index 0 black and index 1 white, and the functions rely on that order
 * when they fill, invert or expand bits. Impacchetta and Grigi go in opposite directions and carry
 * the resolution along, while DaUnBit accepts a foreign one-bit image if its colours allow it.
 */
#include "platform/imaging/ImmagineUnBit.h"

#include "platform/imaging/ImpacchettaNero.h"
#include "platform/imaging/UnitaPagina.h"

#include <array>
#include <cstring>

namespace {

const QList<QRgb> NeroEBianco = {qRgb(0, 0, 0), qRgb(255, 255, 255)};

// For each packed byte (the first pixel highest, a set bit white) its eight pixels: 0 black, 255 white.
constexpr auto Pixel8 = [] {
    // Byte 0x81 gives 255, six zeros and 255.
    std::array<std::array<uchar, 8>, 256> tabella{};
    for (int b = 0; b < 256; ++b)
        for (int j = 0; j < 8; ++j)
            tabella[size_t(b)][size_t(j)] = (b & (0x80 >> j)) ? 255 : 0;
    return tabella;
}();

QImage Vuota(int larghezza, int altezza)
{
    QImage bitmap(larghezza, altezza, QImage::Format_Mono);
    bitmap.setColorTable(NeroEBianco);
    return bitmap;
}

} // namespace

namespace ImmagineUnBit {

QImage Bianca(int larghezza, int altezza)
{
    QImage bitmap = Vuota(larghezza, altezza);
    // QImage is null when the size is invalid or memory runs out, and it goes back to the caller
    // as it is.
    if (bitmap.isNull())
        return bitmap;
    bitmap.fill(1);
    UnitaPagina::PreparaSuperficie(bitmap);
    return bitmap;
}

QImage Impacchetta(const QImage& grigi)
{
    const int larghezza = grigi.width();
    const int altezza = grigi.height();
    QImage bitmap = Vuota(larghezza, altezza);
    bitmap.setDotsPerMeterX(grigi.dotsPerMeterX());
    bitmap.setDotsPerMeterY(grigi.dotsPerMeterY());
    // index 1 is white: the packed black bits, inverted
    const int byteRiga = (larghezza + 7) / 8;
    for (int y = 0; y < altezza; ++y) {
        uchar* riga = bitmap.scanLine(y);
        ImpacchettaNero(grigi, y, riga);
        for (int b = 0; b < byteRiga; ++b)
            riga[b] = uchar(~riga[b]);
    }
    return bitmap;
}

QImage DaUnBit(const QImage& immagine)
{
    // An empty result means that the image is not plain black and white, so the caller has to
    // convert it some other way.
    if ((immagine.format() != QImage::Format_Mono && immagine.format() != QImage::Format_MonoLSB)
        || immagine.colorCount() != 2)
        return {};
    const auto nero = [&](int indice) { return (immagine.color(indice) & 0xffffffu) == 0; };
    const auto bianco = [&](int indice) { return (immagine.color(indice) & 0xffffffu) == 0xffffffu; };
    // index 0 black and 1 white as it stands, or the other way round and inverted
    const bool inverso = bianco(0) && nero(1);
    if (!inverso && !(nero(0) && bianco(1)))
        return {};
    QImage bitmap = immagine.convertToFormat(QImage::Format_Mono);
    if (inverso)
        bitmap.invertPixels();
    // Set after the inversion, when index 0 means black in both cases.
    bitmap.setColorTable(NeroEBianco);
    return bitmap;
}

QImage Grigi(const QImage& impaccata)
{
    const int larghezza = impaccata.width();
    const int altezza = impaccata.height();
    QImage grigi(larghezza, altezza, QImage::Format_Grayscale8);
    grigi.setDotsPerMeterX(impaccata.dotsPerMeterX());
    grigi.setDotsPerMeterY(impaccata.dotsPerMeterY());
    const int pieni = larghezza / 8;
    for (int y = 0; y < altezza; ++y) {
        const uchar* sorgente = impaccata.constScanLine(y);
        uchar* riga = grigi.scanLine(y);
        for (int b = 0; b < pieni; ++b)
            std::memcpy(riga + 8 * b, Pixel8[sorgente[b]].data(), 8);
        // The remaining pixels come from the byte after the full ones: at width 173, five from
        // byte 21. At a multiple of 8 the loop does not run, so nothing is read past the row.
        for (int x = 8 * pieni; x < larghezza; ++x)
            riga[x] = Pixel8[sorgente[pieni]][size_t(x - 8 * pieni)];
    }
    return grigi;
}

} // namespace ImmagineUnBit
