#pragma once

#include <QImage>

// The packed form of a 1-bit bitmap: a QImage::Format_Mono whose index 0 is black and 1 white, the form a PDF job
// stores. A page kept so is an eighth of its Grayscale8 form, so whitening it, copying it and reading it again cost
// an eighth as well.
namespace ImmagineUnBit {

// A white bitmap at the drawing resolution.
QImage Bianca(int larghezza, int altezza);

// A Grayscale8 image holding only black (0) and white (255) packed, its resolution kept.
QImage Impacchetta(const QImage& grigi);

// A 1-bit image (Mono or MonoLSB) of pure black and white in the packed form, its resolution kept; a null image
// when it is no such image.
QImage DaUnBit(const QImage& immagine);

// The packed bitmap as the Grayscale8 image of 0 and 255 it was made of, its resolution kept.
QImage Grigi(const QImage& impaccata);

} // namespace ImmagineUnBit
