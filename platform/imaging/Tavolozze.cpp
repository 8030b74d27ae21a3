/*
 * Turns a picture into an Indexed8 image of at most 16 or 256 colours. Indicizza first counts the
 * distinct colours: if they fit and no fixed palette is asked for, they become the palette
 * unchanged. Otherwise it converts to the VGA set, the colour cube or a palette built by Qt, with
 * the dithering chosen by opzioni.
 */
#include "platform/imaging/Tavolozze.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

Qt::ImageConversionFlags opzioni(Dither dither)
{
    switch (dither) {
    case Dither::None:
        // Each pixel goes to its nearest palette colour, with no pattern.
        return Qt::ThresholdDither | Qt::AvoidDither;
    case Dither::Ordered:
    case Dither::Clustered:
        return Qt::OrderedDither;
    default:
        return Qt::DiffuseDither;
    }
}

QList<QRgb> vga16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The cube gives 216 colours in steps of 51, so 5 * 51 reaches 255. The 40 greys, from 6 to 248,
// leave out black and white, which the cube has, and make 256.
QList<QRgb> cubo256()
{
    QList<QRgb> colori;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colori.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 1; i <= 40; ++i)
        colori.append(qRgb(i * 255 / 41, i * 255 / 41, i * 255 / 41));
    return colori;
}

// The picture's colours when there are at most limite of them.
std::optional<QList<QRgb>> coloriEsatti(const QImage& rgb, int limite)
{
    QSet<QRgb> visti;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is forced to opaque to count
            // equal colours once.
            visti.insert(riga[x] | 0xff000000u);
            if (visti.size() > limite)
                return std::nullopt;
        }
    }
    QList<QRgb> colori(visti.begin(), visti.end());
    // A QSet has no fixed order; sorting gives the same picture the same palette each time.
    std::sort(colori.begin(), colori.end());
    return colori;
}

} // namespace

namespace Tavolozze {

QImage Indicizza(const QImage& sorgente, int bits, Tavolozza tavolozza, Dither dither)
{
    const int limite = bits <= 4 ? 16 : 256;
    const QImage rgb = sorgente.convertToFormat(QImage::Format_RGB32);
    QImage risultato;
    if (const auto esatti = coloriEsatti(rgb, limite); esatti && tavolozza != Tavolozza::Fixed)
        risultato = rgb.convertToFormat(QImage::Format_Indexed8, *esatti, Qt::ThresholdDither);
    else if (limite == 16)
        risultato = rgb.convertToFormat(QImage::Format_Indexed8, vga16(), opzioni(dither));
    else if (tavolozza == Tavolozza::Fixed)
        risultato = rgb.convertToFormat(QImage::Format_Indexed8, cubo256(), opzioni(dither));
    else
        risultato = rgb.convertToFormat(QImage::Format_Indexed8, opzioni(dither));
    risultato.setDotsPerMeterX(sorgente.dotsPerMeterX());
    risultato.setDotsPerMeterY(sorgente.dotsPerMeterY());
    return risultato;
}

} // namespace Tavolozze
