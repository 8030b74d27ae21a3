#include "platform/imaging/CodificaFax.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

struct Codice {
    uint16_t bit;
    uint16_t lunghezza;
};

// Run lengths 0..63, then the make-up codes for 64..2560 in steps of 64 (1792 and up shared by both colours).
constexpr Codice Bianchi[104] = {
    {0x35, 8}, {0x7, 6}, {0x7, 4}, {0x8, 4}, {0xb, 4}, {0xc, 4}, {0xe, 4}, {0xf, 4},
    {0x13, 5}, {0x14, 5}, {0x7, 5}, {0x8, 5}, {0x8, 6}, {0x3, 6}, {0x34, 6}, {0x35, 6},
    {0x2a, 6}, {0x2b, 6}, {0x27, 7}, {0xc, 7}, {0x8, 7}, {0x17, 7}, {0x3, 7}, {0x4, 7},
    {0x28, 7}, {0x2b, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x2, 8}, {0x3, 8}, {0x1a, 8},
    {0x1b, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2a, 8}, {0x2b, 8}, {0x2c, 8}, {0x2d, 8}, {0x4, 8}, {0x5, 8}, {0xa, 8},
    {0xb, 8}, {0x52, 8}, {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8},
    {0x59, 8}, {0x5a, 8}, {0x5b, 8}, {0x4a, 8}, {0x4b, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8},
    {0x1b, 5}, {0x12, 5}, {0x17, 6}, {0x37, 7}, {0x36, 8}, {0x37, 8}, {0x64, 8}, {0x65, 8},
    {0x68, 8}, {0x67, 8}, {0xcc, 9}, {0xcd, 9}, {0xd2, 9}, {0xd3, 9}, {0xd4, 9}, {0xd5, 9},
    {0xd6, 9}, {0xd7, 9}, {0xd8, 9}, {0xd9, 9}, {0xda, 9}, {0xdb, 9}, {0x98, 9}, {0x99, 9},
    {0x9a, 9}, {0x18, 6}, {0x9b, 9},
    {0x8, 11}, {0xc, 11}, {0xd, 11}, {0x12, 12}, {0x13, 12}, {0x14, 12}, {0x15, 12}, {0x16, 12},
    {0x17, 12}, {0x1c, 12}, {0x1d, 12}, {0x1e, 12}, {0x1f, 12},
};

constexpr Codice Neri[104] = {
    {0x37, 10}, {0x2, 3}, {0x3, 2}, {0x2, 2}, {0x3, 3}, {0x3, 4}, {0x2, 4}, {0x3, 5},
    {0x5, 6}, {0x4, 6}, {0x4, 7}, {0x5, 7}, {0x7, 7}, {0x4, 8}, {0x7, 8}, {0x18, 9},
    {0x17, 10}, {0x18, 10}, {0x8, 10}, {0x67, 11}, {0x68, 11}, {0x6c, 11}, {0x37, 11}, {0x28, 11},
    {0x17, 11}, {0x18, 11}, {0xca, 12}, {0xcb, 12}, {0xcc, 12}, {0xcd, 12}, {0x68, 12}, {0x69, 12},
    {0x6a, 12}, {0x6b, 12}, {0xd2, 12}, {0xd3, 12}, {0xd4, 12}, {0xd5, 12}, {0xd6, 12}, {0xd7, 12},
    {0x6c, 12}, {0x6d, 12}, {0xda, 12}, {0xdb, 12}, {0x54, 12}, {0x55, 12}, {0x56, 12}, {0x57, 12},
    {0x64, 12}, {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12}, {0x38, 12}, {0x27, 12},
    {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2b, 12}, {0x2c, 12}, {0x5a, 12}, {0x66, 12}, {0x67, 12},
    {0xf, 10}, {0xc8, 12}, {0xc9, 12}, {0x5b, 12}, {0x33, 12}, {0x34, 12}, {0x35, 12}, {0x6c, 13},
    {0x6d, 13}, {0x4a, 13}, {0x4b, 13}, {0x4c, 13}, {0x4d, 13}, {0x72, 13}, {0x73, 13}, {0x74, 13},
    {0x75, 13}, {0x76, 13}, {0x77, 13}, {0x52, 13}, {0x53, 13}, {0x54, 13}, {0x55, 13}, {0x5a, 13},
    {0x5b, 13}, {0x64, 13}, {0x65, 13},
    {0x8, 11}, {0xc, 11}, {0xd, 11}, {0x12, 12}, {0x13, 12}, {0x14, 12}, {0x15, 12}, {0x16, 12},
    {0x17, 12}, {0x1c, 12}, {0x1d, 12}, {0x1e, 12}, {0x1f, 12},
};

constexpr Codice Eol = {0x001, 12};

constexpr Codice Passaggio = {0x1, 4};
constexpr Codice Orizzontale = {0x1, 3};

// VL3 to VR3, by a1 - b1 + 3.
constexpr Codice Verticali[7] = {{0x2, 7}, {0x2, 6}, {0x2, 3}, {0x1, 1}, {0x3, 3}, {0x3, 6}, {0x3, 7}};

// Codes packed most significant bit first; the output grows a row at a time, room made before each row.
class Bit {
public:
    explicit Bit(std::vector<uint8_t>& uscita) : m_uscita(uscita) {}

    void Spazio(size_t byte)
    {
        if (m_scritti + byte + 8 > m_uscita.size())
            m_uscita.resize(std::max(m_uscita.size() * 2, m_scritti + byte + 4096));
    }

    void Metti(Codice c)
    {
        m_accumulo = (m_accumulo << c.lunghezza) | c.bit;
        m_quanti += c.lunghezza;
        if (m_quanti >= 32) {
            m_quanti -= 32;
            const auto parola = uint32_t(m_accumulo >> m_quanti);
            m_uscita[m_scritti] = uint8_t(parola >> 24);
            m_uscita[m_scritti + 1] = uint8_t(parola >> 16);
            m_uscita[m_scritti + 2] = uint8_t(parola >> 8);
            m_uscita[m_scritti + 3] = uint8_t(parola);
            m_scritti += 4;
        }
    }

    size_t Quanti() const { return m_scritti * 8 + size_t(m_quanti); }

    // Zeros up to the byte; the bytes written.
    size_t Chiudi()
    {
        while (m_quanti >= 8) {
            m_quanti -= 8;
            m_uscita[m_scritti++] = uint8_t(m_accumulo >> m_quanti);
        }
        if (m_quanti > 0)
            m_uscita[m_scritti++] = uint8_t(m_accumulo << (8 - m_quanti));
        m_quanti = 0;
        return m_scritti;
    }

private:
    std::vector<uint8_t>& m_uscita;
    size_t m_scritti = 0;
    uint64_t m_accumulo = 0;
    int m_quanti = 0;
};

// inline: G4 takes it into its loop over the modes
inline void Corsa(Bit& bit, int lunghezza, const Codice* tabella)
{
    while (lunghezza >= 2624) {
        bit.Metti(tabella[63 + 2560 / 64]);
        lunghezza -= 2560;
    }
    if (lunghezza >= 64) {
        bit.Metti(tabella[63 + lunghezza / 64]);
        lunghezza %= 64;
    }
    bit.Metti(tabella[lunghezza]);
}

uint64_t parola(const uint8_t* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return __builtin_bswap64(w);
}

// The row's changes of colour, from white: each at the pixel that differs from the one before, so to black, to
// white and so on. Read from the right end and written backwards, so that they end at fine; returns where they
// begin.
int* cambi(const uint8_t* riga, int larghezza, int* fine)
{
    int* p = fine;
    int x = (larghezza - 1) & ~63;
    uint64_t dentro = ~uint64_t(0) << (x + 64 - larghezza);   // the pixels of the last word
    uint64_t w = parola(riga + (x >> 3));
    for (;;) {
        const uint64_t sinistra = x > 0 ? parola(riga + (x >> 3) - 8) : 0;
        for (uint64_t t = (w ^ (w >> 1 | sinistra << 63)) & dentro; t; t &= t - 1)
            *--p = x + 63 - std::countr_zero(t);
        if (x == 0)
            return p;
        x -= 64;
        w = sinistra;
        dentro = ~uint64_t(0);
    }
}

// One row coded against the row above, both given by their changes between a -1 and larghezza three times.
void RigaBidimensionale(Bit& bit, const int* a1, const int* b1, int larghezza)
{
    int a0 = -1;   // before the first pixel, white
    bool nero = false;
    for (;;) {
        while (*b1 <= a0)
            b1 += 2;   // staying on changes to the colour opposite a0's
        if (b1[1] < *a1) {
            bit.Metti(Passaggio);
            a0 = b1[1];
            b1 += 2;
            continue;
        }
        const int d = *a1 - *b1;
        if (d >= -3 && d <= 3) {
            bit.Metti(Verticali[d + 3]);
            a0 = *a1++;
            nero = !nero;
            --b1;   // a0's colour is the other one now
        } else {
            bit.Metti(Orizzontale);
            Corsa(bit, *a1 - std::max(a0, 0), nero ? Neri : Bianchi);
            Corsa(bit, a1[1] - *a1, nero ? Bianchi : Neri);
            a0 = a1[1];
            a1 += 2;
        }
        if (a0 >= larghezza)
            return;
    }
}

} // namespace

namespace CodificaFax {

size_t G3UnaDimensione(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga,
                       std::vector<uint8_t>& uscita)
{
    return (G3Bit(righe.data(), larghezza, altezza, byteRiga, uscita) + 7) / 8;
}

size_t G3Bit(const uint8_t* righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita)
{
    Bit bit(uscita);
    // at most a run per pixel, 13 bits or two codes (26 bits) each, and the EOL
    const size_t rigaPeggiore = (size_t(larghezza) + 1) * 4 + 8;
    std::vector<int> spazio(size_t(larghezza) + 1);
    int* const fine = spazio.data() + spazio.size();
    for (int y = 0; y < altezza; ++y) {
        bit.Spazio(rigaPeggiore);
        bit.Metti(Eol);
        // the runs between the changes, from a white one (maybe empty) to the one that ends the row
        int x = 0;
        bool nero = false;
        for (const int* c = cambi(righe + size_t(y) * size_t(byteRiga), larghezza, fine); c < fine; ++c) {
            Corsa(bit, *c - x, nero ? Neri : Bianchi);
            x = *c;
            nero = !nero;
        }
        Corsa(bit, larghezza - x, nero ? Neri : Bianchi);
    }
    const size_t quanti = bit.Quanti();
    bit.Chiudi();
    return quanti;
}

size_t AccodaBit(std::vector<uint8_t>& uscita, size_t primi, const std::vector<uint8_t>& altra, size_t quanti)
{
    const size_t byteAltra = (quanti + 7) / 8;
    const size_t inizio = primi / 8;
    const unsigned scarto = unsigned(primi % 8);
    if (uscita.size() < inizio + byteAltra + 1)
        uscita.resize(inizio + byteAltra + 1);
    if (scarto == 0) {
        std::copy_n(altra.begin(), byteAltra, uscita.begin() + std::ptrdiff_t(inizio));
        return primi + quanti;
    }
    uint8_t resto = uint8_t(uscita[inizio] & (0xffu << (8 - scarto)));
    for (size_t i = 0; i < byteAltra; ++i) {
        uscita[inizio + i] = uint8_t(resto | (altra[i] >> scarto));
        resto = uint8_t(altra[i] << (8 - scarto));
    }
    uscita[inizio + byteAltra] = resto;
    return primi + quanti;
}

size_t G4(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita)
{
    Bit bit(uscita);
    // at most a mode per pixel and one more; 8 bytes for each hold their codes and runs
    const size_t rigaPeggiore = (size_t(larghezza) + 1) * 8;
    // two rows' changes by turns, each after a -1 and before larghezza three times
    std::vector<int> spazi[2] = {std::vector<int>(size_t(larghezza) + 4, larghezza),
                                 std::vector<int>(size_t(larghezza) + 4, larghezza)};
    const int* sopra = spazi[1].data() + larghezza + 1;   // an imaginary white row above the first
    spazi[1][size_t(larghezza)] = -1;
    for (int y = 0; y < altezza; ++y) {
        int* corrente =
            cambi(righe.data() + size_t(y) * size_t(byteRiga), larghezza, spazi[y & 1].data() + larghezza + 1);
        corrente[-1] = -1;
        bit.Spazio(rigaPeggiore);
        RigaBidimensionale(bit, corrente, sopra, larghezza);
        sopra = corrente;
    }
    bit.Spazio(3);   // the EOFB
    bit.Metti(Eol);
    bit.Metti(Eol);
    return bit.Chiudi();
}

} // namespace CodificaFax
