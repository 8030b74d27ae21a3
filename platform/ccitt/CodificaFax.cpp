#include "platform/ccitt/CodificaFax.h"

#include "platform/ccitt/CodiciCcitt.h"

#include <algorithm>
#include <cstring>

using namespace CodiciCcitt;

namespace {

// Codes written most significant bit first: the pending bits at the low end of a word, the whole word stored
// after every code, so that no code waits on a test. Unlike Bit it writes through a pointer of its own, which
// stays in a register, and takes up to four runs' codes at once; room is made by the caller.
struct Codici {
    uint8_t* p;                // where the first pending bit goes
    uint64_t accumulo = 0;     // the pending bits, the last lowest
    int quanti = 0;            // below 8 between codes

    // Up to 57 bits, the first highest.
    void Metti(uint64_t bit, int lunghezza)
    {
        accumulo = accumulo << lunghezza | bit;
        quanti += lunghezza;
        const uint64_t parola = __builtin_bswap64(accumulo << (64 - quanti));
        std::memcpy(p, &parola, sizeof parola);
        p += quanti >> 3;
        quanti &= 7;
    }
};

// A run of any length: as many make-up codes of 2560 as it needs, then its code from the table.
void CorsaLunga(Codici& codici, int corsa, bool nero)
{
    const Codice* tabella = nero ? Neri : Bianchi;
    while (corsa >= CorseInTabella) {
        codici.Metti(tabella[63 + 2560 / 64].bit, tabella[63 + 2560 / 64].lunghezza);
        corsa -= 2560;
    }
    const uint32_t codice = (nero ? CorseNere : CorseBianche)[size_t(corsa)];
    codici.Metti(codice >> 5, int(codice & 31));
}

// A white run and the black one after it.
inline void Coppia(Codici& codici, unsigned bianca, unsigned nera)
{
    if ((bianca | nera) >= 2048) [[unlikely]] {
        CorsaLunga(codici, int(bianca), false);
        CorsaLunga(codici, int(nera), true);
        return;
    }
    const uint32_t b = CorseBianche[bianca];
    const uint32_t n = CorseNere[nera];
    codici.Metti(uint64_t(b >> 5) << (n & 31) | n >> 5, int((b & 31) + (n & 31)));
}

inline int Uni(uint64_t t)
{
    t -= t >> 1 & 0x5555555555555555u;
    t = (t & 0x3333333333333333u) + (t >> 2 & 0x3333333333333333u);
    t = (t + (t >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return int(t * 0x0101010101010101u >> 56);
}

// Each word writes the slots of its first changes without a test on how many it has.
constexpr int ScrittiInPiu = 8;

// A row's changes of colour from white (8 pixels a byte, the first highest, 1 black unless inverti), each at
// the pixel that differs from the one before: found a word at a time from the right end and written backwards,
// so that they end at fine, which gets larghezza. Returns where they begin; the slot before gets 0.
inline int* CambiRiga(const uint8_t* riga, int larghezza, uint64_t inverti, int* fine)
{
    int* c = fine;
    int x = (larghezza - 1) & ~63;
    uint64_t dentro = ~uint64_t(0) << (x + 64 - larghezza);   // the pixels of the last word
    uint64_t w = parola(riga + (x >> 3)) ^ inverti;
    for (;;) {
        const uint64_t sinistra = x > 0 ? parola(riga + (x >> 3) - 8) ^ inverti : 0;
        uint64_t t = (w ^ (w >> 1 | sinistra << 63)) & dentro;
        if (t) {
            const int n = Uni(t);
            const int destra = x + 63;
            for (int k = 1; k <= ScrittiInPiu; ++k, t &= t - 1)
                c[-k] = destra - std::countr_zero(t);
            for (int k = ScrittiInPiu + 1; t; ++k, t &= t - 1)
                c[-k] = destra - std::countr_zero(t);
            c -= n;
        }
        if (x == 0)
            break;
        x -= 64;
        w = sinistra;
        dentro = ~uint64_t(0);
    }
    *fine = larghezza;
    c[-1] = 0;
    return c;
}

// The runs between a row's changes (from cambi to fine, which holds the width), from a white one: four at a
// time in one code while all four are shorter than 64, as most runs of text are.
inline void CorseRiga(Codici& codici, const int* cambi, const int* fine)
{
    const int* a = cambi - 1;   // the 0 before them
    int corse = int(fine - cambi) + 1;
    for (; corse >= 4; corse -= 4, a += 4) {
        const unsigned r0 = unsigned(a[1] - a[0]), r1 = unsigned(a[2] - a[1]);
        const unsigned r2 = unsigned(a[3] - a[2]), r3 = unsigned(a[4] - a[3]);
        if ((r0 | r1 | r2 | r3) < 64) {
            const Codice c0 = Bianchi[r0], c1 = Neri[r1], c2 = Bianchi[r2], c3 = Neri[r3];
            const uint64_t bit = ((uint64_t(c0.bit) << c1.lunghezza | c1.bit) << c2.lunghezza | c2.bit)
                    << c3.lunghezza
                | c3.bit;
            codici.Metti(bit, c0.lunghezza + c1.lunghezza + c2.lunghezza + c3.lunghezza);
            continue;
        }
        Coppia(codici, r0, r1);
        Coppia(codici, r2, r3);
    }
    for (bool nero = false; corse > 0; --corse, ++a, nero = !nero)
        CorsaLunga(codici, a[1] - a[0], nero);
}

} // namespace

namespace CodificaFax {

size_t G3UnaDimensione(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga,
                       std::vector<uint8_t>& uscita)
{
    return (G3Bit(righe.data(), larghezza, altezza, byteRiga, uscita) + 7) / 8;
}

size_t G3Bit(const uint8_t* righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita,
             bool biancoUno)
{
    // at most a run per pixel, 13 bits or two codes (26 bits) each, and the EOL
    const size_t rigaPeggiore = (size_t(larghezza) + 1) * 4 + 8;
    // a row's changes, with room before them for the slots a word writes past its own
    std::vector<int> spazio(size_t(larghezza) + 1 + 2 * ScrittiInPiu);
    int* const fine = spazio.data() + ScrittiInPiu + larghezza;
    const uint64_t inverti = biancoUno ? ~uint64_t(0) : 0;
    Codici codici {nullptr};
    size_t scritti = 0;
    for (int y = 0; y < altezza; ++y) {
        if (scritti + rigaPeggiore + 16 > uscita.size())
            uscita.resize(std::max(uscita.size() * 2, scritti + rigaPeggiore + 4096));
        codici.p = uscita.data() + scritti;
        const int* cambi = CambiRiga(righe + size_t(y) * size_t(byteRiga), larghezza, inverti, fine);
        codici.Metti(Eol.bit, Eol.lunghezza);
        CorseRiga(codici, cambi, fine);
        scritti = size_t(codici.p - uscita.data());
    }
    if (codici.quanti > 0)
        uscita[scritti] = uint8_t(codici.accumulo << (8 - codici.quanti));
    return scritti * 8 + size_t(codici.quanti);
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
    size_t i = 0;
    // eight bytes a step, as big-endian words moved right by the offset
    for (; i + 8 <= byteAltra; i += 8) {
        uint64_t parola;
        std::memcpy(&parola, altra.data() + i, sizeof parola);
        parola = __builtin_bswap64(parola);
        const uint64_t unita = uint64_t(resto) << 56 | parola >> scarto;
        const uint64_t grande = __builtin_bswap64(unita);
        std::memcpy(uscita.data() + inizio + i, &grande, sizeof grande);
        resto = uint8_t(parola << (8 - scarto));
    }
    for (; i < byteAltra; ++i) {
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
