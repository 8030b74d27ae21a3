#pragma once

#include "platform/imaging/CodiciImmagine.h"

#include <QImage>

// Reduction of a colour picture to a palette of 16 or 256 colours.
namespace Tavolozze {

// An Indexed8 image with at most 2^bits colours (bits 4 or 8). A picture that already has that few colours
// keeps them exactly; otherwise Fixed and larger pictures take a fixed palette (the 16 colours of the standard
// VGA set, or a 6x6x6 cube with 40 greys), the others the palette that Qt builds for them.
QImage Indicizza(const QImage& sorgente, int bits, Tavolozza tavolozza, Dither dither);

} // namespace Tavolozze
