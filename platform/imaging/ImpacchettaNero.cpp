#include "platform/imaging/ImpacchettaNero.h"

#include <algorithm>
#include <bit>
#include <cstring>

void ImpacchettaNero(const QImage& immagine, int y, uint8_t* riga)
{
    const int larghezza = immagine.width();
    if (immagine.format() == QImage::Format_Grayscale8) {
        const uchar* s = immagine.constScanLine(y);
        const int pieni = larghezza / 8;
        for (int b = 0; b < pieni; ++b, s += 8) {
            // the high bits of eight pixels (clear below 128), gathered into one byte, the first pixel highest
            uint64_t otto;
            std::memcpy(&otto, s, sizeof otto);
            if constexpr (std::endian::native == std::endian::little) {
                const uint64_t neri = (~otto >> 7) & 0x0101010101010101ull;
                riga[size_t(b)] = uint8_t((neri * 0x8040201008040201ull) >> 56);
            } else {
                riga[size_t(b)] = uint8_t((s[0] < 128) << 7 | (s[1] < 128) << 6 | (s[2] < 128) << 5
                                          | (s[3] < 128) << 4 | (s[4] < 128) << 3 | (s[5] < 128) << 2
                                          | (s[6] < 128) << 1 | (s[7] < 128));
            }
        }
        if (larghezza % 8) {
            uint8_t ultimo = 0;
            for (int x = 0; x < larghezza % 8; ++x)
                ultimo |= uint8_t((s[x] < 128) << (7 - x));
            riga[size_t(pieni)] = ultimo;
        }
        return;
    }
    std::fill(riga, riga + (larghezza + 7) / 8, 0);
    const QRgb* sorgente = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
    for (int x = 0; x < larghezza; ++x)
        if (qGray(sorgente[x]) < 128)
            riga[size_t(x >> 3)] |= uint8_t(0x80u >> (x & 7));
}
