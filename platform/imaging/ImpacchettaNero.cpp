#include "platform/imaging/ImpacchettaNero.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

#ifdef __SSE2__
// The bits of a byte in the other order: the mask has the first pixel lowest, the row has it highest.
constexpr auto Rovescia = [] {
    std::array<uint8_t, 256> tabella{};
    for (int i = 0; i < 256; ++i)
        for (int bit = 0; bit < 8; ++bit)
            if (i & (1 << bit))
                tabella[size_t(i)] |= uint8_t(0x80u >> bit);
    return tabella;
}();
#endif

} // namespace

void ImpacchettaNero(const QImage& immagine, int y, uint8_t* riga)
{
    const int larghezza = immagine.width();
    if (immagine.format() == QImage::Format_Grayscale8) {
        const uchar* s = immagine.constScanLine(y);
        int b = 0;
#ifdef __SSE2__
        // sixteen pixels at a time: their high bits, clear below 128, taken in one step
        for (; b + 2 <= larghezza / 8; b += 2, s += 16) {
            const auto neri = uint16_t(~_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))));
            riga[size_t(b)] = uint8_t(Rovescia[neri & 0xff]);
            riga[size_t(b) + 1] = uint8_t(Rovescia[neri >> 8]);
        }
#endif
        const int pieni = larghezza / 8;
        for (; b < pieni; ++b, s += 8) {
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
    const int byteRiga = (larghezza + 7) / 8;
    if (immagine.format() == QImage::Format_Mono) {
        // each bit names a colour of the table: the black of either one, the bits past the width clear
        const bool nero0 = qGray(immagine.color(0)) < 128;
        const bool nero1 = qGray(immagine.color(1)) < 128;
        const uchar* s = immagine.constScanLine(y);
        for (int b = 0; b < byteRiga; ++b)
            riga[size_t(b)] = uint8_t((nero0 ? ~s[b] : 0) | (nero1 ? s[b] : 0));
        if (larghezza % 8)
            riga[size_t(byteRiga - 1)] &= uint8_t(0xff00u >> (larghezza % 8));
        return;
    }
    std::fill(riga, riga + byteRiga, 0);
    const QRgb* sorgente = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
    for (int x = 0; x < larghezza; ++x)
        if (qGray(sorgente[x]) < 128)
            riga[size_t(x >> 3)] |= uint8_t(0x80u >> (x & 7));
}

void ImpacchettaRighe(const QImage& immagine, int da, int a, std::vector<uint8_t>& righe)
{
    const size_t byteRiga = size_t(immagine.width() + 7) / 8;
    if (righe.size() < byteRiga * size_t(a - da) + 8)
        righe.resize(byteRiga * size_t(a - da) + 8);   // every row byte is written below; the spare ones are only read
    for (int y = da; y < a; ++y)
        ImpacchettaNero(immagine, y, righe.data() + size_t(y - da) * byteRiga);
}
