/*
 * Reduces a picture to 0 and 255 in a Grayscale8 copy, by one of three routes. UnBit converts to
 * grey, then diffuses the error with a kernel, compares with a tiled threshold matrix, or takes
 * the nearer colour through Normalizza. All three rewrite the image in place, relying on Qt's copy
 * on write to leave the source untouched.
 */
#include "platform/imaging/Retinatura.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// One share of a pixel's error: dx columns and dy rows away. Shares with dy 0 must have a positive
// dx, as pixels to the left are already decided.
struct Peso {
    int dx;
    int dy;
    int peso;
};

struct Nucleo {
    std::vector<Peso> pesi;
    int divisore;
};

// The weights of each kernel add up to its divisor (7 + 3 + 5 + 1 = 16 for FloydStein), so the
// whole error is handed on and the mean grey is kept. No offset may exceed 3 columns or 3 rows,
// the limits diffondi allocates for.
Nucleo nucleoDi(Dither metodo)
{
    switch (metodo) {
    case Dither::FloydStein:
        return {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}, 16};
    case Dither::Stucki:
        return {{{1, 0, 8}, {2, 0, 4},
                 {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2},
                 {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}}, 42};
    case Dither::Sierra:
        return {{{1, 0, 5}, {2, 0, 3},
                 {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4}, {2, 1, 2},
                 {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}}, 32};
    case Dither::StevensonArce:
        return {{{2, 0, 32},
                 {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16},
                 {-2, 2, 12}, {0, 2, 26}, {2, 2, 12},
                 {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}}, 200};
    case Dither::Jarvis:
        return {{{1, 0, 7}, {2, 0, 5},
                 {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5}, {2, 1, 3},
                 {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}}, 48};
    default:
        return {{}, 1};
    }
}

void diffondi(QImage& grigi, const Nucleo& nucleo)
{
    const int larghezza = grigi.width();
    const int altezza = grigi.height();
    // The margin on both sides takes the shares that fall outside the picture, so the inner loop
    // needs no bounds test; those shares are lost.
    constexpr int bordo = 3;
    // The current row plus the three a kernel can reach; a kernel reaching further would wrap onto
    // the current row.
    constexpr int righe = 4;
    // errors of the current row and of the rows below it, in a ring
    std::vector<std::vector<int>> errori(righe, std::vector<int>(larghezza + 2 * bordo, 0));
    for (int y = 0; y < altezza; ++y) {
        uchar* riga = grigi.scanLine(y);
        std::vector<int>& corrente = errori[y % righe];
        for (int x = 0; x < larghezza; ++x) {
            // Errors are stored multiplied by their weights and divided only here, which loses
            // less to rounding. With FloydStein a first pixel of 100 becomes 0 and leaves 100; its
            // right neighbour receives 700, so 700 / 16 = 43 is added and another 100 becomes 143,
            // hence white.
            const int valore = riga[x] + corrente[x + bordo] / nucleo.divisore;
            const int uscita = valore < 128 ? 0 : 255;
            riga[x] = uchar(uscita);
            const int resto = valore - uscita;
            for (const Peso& p : nucleo.pesi)
                errori[(y + p.dy) % righe][x + p.dx + bordo] += resto * p.peso;
        }
        // Cleared before the next row starts, because this slot then stands for the row three
        // below it.
        std::fill(corrente.begin(), corrente.end(), 0);
    }
}

void soglie(QImage& grigi, const int* matrice, int lato)
{
    const int celle = lato * lato;
    const int larghezza = grigi.width();
    const int altezza = grigi.height();
    for (int y = 0; y < altezza; ++y) {
        uchar* riga = grigi.scanLine(y);
        const int* soglieRiga = matrice + (y % lato) * lato;
        for (int x = 0; x < larghezza; ++x) {
            // The middle of the cell's step on the 0 to 255 scale. With 64 cells, value 0 gives 2
            // and value 63 gives 254, so pure black and pure white survive; grey 128 turns black
            // in the 32 cells valued 32 or more.
            const int soglia = ((2 * soglieRiga[x % lato] + 1) * 256) / (2 * celle);
            riga[x] = riga[x] < soglia ? 0 : 255;
        }
    }
}

constexpr std::array<int, 64> Bayer8 = {
    0, 32, 8, 40, 2, 34, 10, 42,   48, 16, 56, 24, 50, 18, 58, 26,
    12, 44, 4, 36, 14, 46, 6, 38,  60, 28, 52, 20, 62, 30, 54, 22,
    3, 35, 11, 43, 1, 33, 9, 41,   51, 19, 59, 27, 49, 17, 57, 25,
    15, 47, 7, 39, 13, 45, 5, 37,  63, 31, 55, 23, 61, 29, 53, 21,
};

// High values sit in the corners, which meet when the matrix is tiled, so black grows there as one
// dot. Each value from 0 to 15 must appear once for even tones.
constexpr std::array<int, 16> Grappolo4 = {
    12, 5, 6, 13,
    4, 0, 1, 7,
    11, 3, 2, 8,
    15, 10, 9, 14,
};

// Eight pixels at a time: a byte is 0 or 255 when it equals its top bit spread over the whole byte.
bool soloBiancoENero(const uchar* riga, int larghezza)
{
    constexpr quint64 unoPerByte = 0x0101010101010101ULL;
    quint64 diversi = 0;
    int x = 0;
    for (; x + 8 <= larghezza; x += 8) {
        quint64 otto;
        std::memcpy(&otto, riga + x, sizeof otto);
        // Each byte of the masked word is 0 or 1, so multiplying by 0xFF never carries into the
        // next. 0x80 spreads to 0xFF and differs by 0x7F, while 0xFF differs by 0.
        diversi |= otto ^ (((otto >> 7) & unoPerByte) * 0xFF);
    }
    // Adding 1 wraps 255 to 0 and takes 0 to 1, so only other greys exceed 1.
    for (; x < larghezza; ++x)
        diversi |= uchar(riga[x] + 1) > 1;
    return diversi == 0;
}

} // namespace

namespace Retinatura {

QImage UnBit(const QImage& sorgente, Dither metodo, bool* giaBiancoENero)
{
    // Cleared first, so the dithering methods report false.
    if (giaBiancoENero)
        *giaBiancoENero = false;
    QImage grigi = sorgente.convertToFormat(QImage::Format_Grayscale8);
    switch (metodo) {
    case Dither::FloydStein:
    case Dither::Stucki:
    case Dither::Sierra:
    case Dither::StevensonArce:
    case Dither::Jarvis:
        diffondi(grigi, nucleoDi(metodo));
        break;
    case Dither::Ordered:
        soglie(grigi, Bayer8.data(), 8);
        break;
    case Dither::Clustered:
        soglie(grigi, Grappolo4.data(), 4);
        break;
    case Dither::None:
    default: {
        const bool puro = Normalizza(grigi);
        // Only a Grayscale8 source qualifies: for other formats the purity found is that of the
        // converted copy.
        if (giaBiancoENero)
            *giaBiancoENero = puro && sorgente.format() == QImage::Format_Grayscale8;
        break;
    }
    }
    grigi.setDotsPerMeterX(sorgente.dotsPerMeterX());
    grigi.setDotsPerMeterY(sorgente.dotsPerMeterY());
    return grigi;
}

bool Normalizza(QImage& grigi)
{
    const int larghezza = grigi.width();
    const int altezza = grigi.height();
    // Rows already black and white (a 1-bit page background copied in) are only read.
    int y = 0;
    while (y < altezza && soloBiancoENero(grigi.constScanLine(y), larghezza))
        ++y;
    // Detached all the same, as a rewritten picture is: it never keeps the cache key of the one it shares.
    if (y == altezza) {
        static_cast<void>(grigi.bits());
        return true;
    }
    // Starts at the first row with a grey in it; the rows above need no rewriting.
    for (; y < altezza; ++y) {
        uchar* riga = grigi.scanLine(y);
        for (int x = 0; x < larghezza; ++x)
            riga[x] = riga[x] < 128 ? 0 : 255;
    }
    return false;
}

} // namespace Retinatura
