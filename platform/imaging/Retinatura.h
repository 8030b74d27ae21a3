#pragma once

#include "platform/imaging/CodiciImmagine.h"

#include <QImage>

// Reduction of any picture to black and white.
namespace Retinatura {

// A Grayscale8 image of the same size holding only 0 (black) and 255 (white). None takes the nearer of the two
// for each pixel; the error-diffusion methods spread the remainder with their own kernels; Ordered uses an 8x8
// Bayer matrix, Clustered a 4x4 clustered-dot screen.
// giaBiancoENero (when given) tells whether a Grayscale8 source held only black and white already.
QImage UnBit(const QImage& sorgente, Dither metodo, bool* giaBiancoENero = nullptr);

// Forces every pixel of a Grayscale8 image to 0 or 255 by the nearer colour; true when none had to change.
bool Normalizza(QImage& grigi);

} // namespace Retinatura
