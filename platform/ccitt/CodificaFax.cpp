#include "platform/ccitt/CodificaFax.h"

#include "platform/ccitt/CodiciCcitt.h"

#include <algorithm>
#include <cstring>

using namespace CodiciCcitt;

namespace CodificaFax {

size_t G3UnaDimensione(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga,
                       std::vector<uint8_t>& uscita)
{
    return (G3Bit(righe.data(), larghezza, altezza, byteRiga, uscita) + 7) / 8;
}

size_t G3Bit(const uint8_t* righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita,
             bool biancoUno)
{
    Bit bit(uscita);
    // at most a run per pixel, 13 bits or two codes (26 bits) each, and the EOL
    const size_t rigaPeggiore = (size_t(larghezza) + 1) * 4 + 8;
    std::vector<int> cambi(size_t(larghezza) + 1);
    for (int y = 0; y < altezza; ++y) {
        bit.Spazio(rigaPeggiore);
        bit.Metti(Eol);
        RigaUnaDimensione(bit, righe + size_t(y) * size_t(byteRiga), larghezza, cambi.data(), biancoUno);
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
