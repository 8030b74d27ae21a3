#pragma once

#include <QImage>
#include <cstdint>

// Row y of a Grayscale8 or RGB32 image packed 8 pixels a byte, most significant bit first, 1 for black
// (grey below 128).
void ImpacchettaNero(const QImage& immagine, int y, uint8_t* riga);
