#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// The pieces the CCITT codings share: the code tables, the bit packer, the runs of a row and its changes of
// colour. Inside platform/ccitt only.
namespace CodiciCcitt {


struct Codice {
    uint16_t bit;
    uint16_t lunghezza;
};

// Run lengths 0..63, then the make-up codes for 64..2560 in steps of 64 (1792 and up shared by both colours).
inline constexpr Codice Bianchi[104] = {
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

inline constexpr Codice Neri[104] = {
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

inline constexpr Codice Eol = {0x001, 12};

inline constexpr Codice Passaggio = {0x1, 4};
inline constexpr Codice Orizzontale = {0x1, 3};

// VL3 to VR3, by a1 - b1 + 3.
inline constexpr Codice Verticali[7] = {{0x2, 7}, {0x2, 6}, {0x2, 3}, {0x1, 1}, {0x3, 3}, {0x3, 6}, {0x3, 7}};

// Codes packed most significant bit first; the output grows a row at a time, room made before each row. The
// pending bits sit at the top of a word that is stored whole after every code, so that no code waits on a test.
class Bit {
public:
    explicit Bit(std::vector<uint8_t>& uscita) : m_uscita(uscita) {}

    void Spazio(size_t byte)
    {
        if (m_scritti + byte + 16 > m_uscita.size())
            m_uscita.resize(std::max(m_uscita.size() * 2, m_scritti + byte + 4096));
    }

    void Metti(Codice c) { Metti(c.bit, c.lunghezza); }

    // Up to 25 bits, the first highest.
    void Metti(uint32_t bit, int lunghezza)
    {
        if (lunghezza == 0)
            return;
        m_accumulo |= uint64_t(bit) << (64 - m_quanti - lunghezza);
        m_quanti += lunghezza;
        const uint64_t parola = __builtin_bswap64(m_accumulo);
        std::memcpy(m_uscita.data() + m_scritti, &parola, sizeof parola);
        const int byte = m_quanti >> 3;
        m_scritti += size_t(byte);
        m_accumulo <<= 8 * byte;
        m_quanti &= 7;
    }

    size_t Quanti() const { return m_scritti * 8 + size_t(m_quanti); }

    // Zeros (or ones) up to the byte; the bytes written.
    size_t Chiudi(bool uni = false)
    {
        if (m_quanti > 0)
            m_uscita[m_scritti++] = uint8_t(m_accumulo >> 56 | (uni ? 0xffu >> m_quanti : 0));
        m_accumulo = 0;
        m_quanti = 0;
        return m_scritti;
    }

private:
    std::vector<uint8_t>& m_uscita;
    size_t m_scritti = 0;
    uint64_t m_accumulo = 0;   // m_quanti pending bits, highest first
    int m_quanti = 0;          // below 8 between codes
};

// The whole code of each run shorter than 2624, its make-up code and its terminating one, as its bits shifted
// left by 5 and its length: one look-up a run.
constexpr int CorseInTabella = 2624;
constexpr std::array<uint32_t, CorseInTabella> TabellaCorse(const Codice (&codici)[104])
{
    std::array<uint32_t, CorseInTabella> tabella {};
    for (int corsa = 0; corsa < CorseInTabella; ++corsa) {
        const Codice fine = codici[corsa % 64];
        uint32_t bit = fine.bit;
        uint32_t lunghezza = fine.lunghezza;
        if (corsa >= 64) {
            const Codice composta = codici[63 + corsa / 64];
            bit |= uint32_t(composta.bit) << fine.lunghezza;
            lunghezza += composta.lunghezza;
        }
        tabella[size_t(corsa)] = bit << 5 | lunghezza;
    }
    return tabella;
}
inline constexpr auto CorseBianche = TabellaCorse(Bianchi);
inline constexpr auto CorseNere = TabellaCorse(Neri);

// inline: the row codings take it into their loops
inline void Corsa(Bit& bit, int lunghezza, bool nero)
{
    const Codice* codici = nero ? Neri : Bianchi;
    while (lunghezza >= CorseInTabella) {
        bit.Metti(codici[63 + 2560 / 64]);
        lunghezza -= 2560;
    }
    const uint32_t codice = (nero ? CorseNere : CorseBianche)[size_t(lunghezza)];
    bit.Metti(codice >> 5, int(codice & 31));
}

inline uint64_t parola(const uint8_t* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return __builtin_bswap64(w);
}

// The row's changes of colour, from white: each at the pixel that differs from the one before, so to black, to
// white and so on. Read from the right end and written backwards, so that they end at fine; returns where they
// begin.
inline int* cambi(const uint8_t* riga, int larghezza, int* fine)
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

// One row's runs between its changes (ended by larghezza), from a white one (maybe empty) to the one that
// ends the row.
inline void RigaUnaDimensione(Bit& bit, const int* c, int larghezza)
{
    int x = 0;
    bool nero = false;
    for (; *c < larghezza; ++c) {
        Corsa(bit, *c - x, nero);
        x = *c;
        nero = !nero;
    }
    Corsa(bit, larghezza - x, nero);
}

// Each byte with its bits in the other order.
inline constexpr auto Rovesciati = [] {
    std::array<uint8_t, 256> tabella {};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned j = 0; j < 8; ++j)
            if (b & (1u << j))
                tabella[b] |= uint8_t(0x80u >> j);
    return tabella;
}();

// One row coded against the row above, both given by their changes between a -1 and larghezza three times.
inline void RigaBidimensionale(Bit& bit, const int* a1, const int* b1, int larghezza)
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
            Corsa(bit, *a1 - std::max(a0, 0), nero);
            Corsa(bit, a1[1] - *a1, !nero);
            a0 = a1[1];
            a1 += 2;
        }
        if (a0 >= larghezza)
            return;
    }
}

} // namespace CodiciCcitt
