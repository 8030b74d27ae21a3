#pragma once

#include <QImage>

// The greeting window's 43 pictures, drawn on demand: identifiers 101 to 143, 180 by 120 pixels, 256 colours.
namespace ImmaginiIo {

constexpr int Prima = 101;
constexpr int Ultima = 143;
constexpr int Larghezza = 180;
constexpr int Altezza = 120;

// A null image for an identifier outside Prima..Ultima.
QImage Immagine(int identificativo);

} // namespace ImmaginiIo
