#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// Row y of a Grayscale8, RGB32 or Mono image packed 8 pixels a byte, most significant bit first, 1 for black
// (grey below 128); the bits past the width are clear.
void ImpacchettaNero(const QImage& immagine, int y, uint8_t* riga);
// The rows from da to a packed into righe, one after the other, with the 8 spare bytes the CCITT coders read.
void ImpacchettaRighe(const QImage& immagine, int da, int a, std::vector<uint8_t>& righe);
