#include "platform/ccitt/CodificaT4.h"

#include "platform/ccitt/CodiciCcitt.h"

using namespace CodiciCcitt;

struct CodificaT4::Stato {
    Stato(std::vector<uint8_t>& uscita, int l, int righeK, bool perStriscia)
        : bit(uscita), uscita(uscita), larghezza(l), k(righeK), striscia(perStriscia),
          spazi {std::vector<int>(size_t(l) + 5, l), std::vector<int>(size_t(l) + 5, l)}
    {
    }

    Bit bit;
    std::vector<uint8_t>& uscita;
    int larghezza;
    int k;
    bool striscia;
    int riga = 0;
    // two rows' changes by turns, each after a -1 and before larghezza three times
    std::vector<int> spazi[2];
    const int* sopra = nullptr;
};

CodificaT4::CodificaT4(std::vector<uint8_t>& uscita, int larghezza, int k, bool striscia)
    : m_stato(std::make_unique<Stato>(uscita, larghezza, k, striscia))
{
}

CodificaT4::~CodificaT4() = default;

void CodificaT4::RigaPixel(const uint8_t* riga)
{
    Stato& s = *m_stato;
    std::vector<int>& spazio = s.spazi[s.riga & 1];
    std::fill(spazio.end() - 4, spazio.end(), s.larghezza);
    Codifica(cambi(riga, s.larghezza, spazio.data() + s.larghezza + 1));
}

void CodificaT4::Riga(const int* c)
{
    Stato& s = *m_stato;
    int* corrente = s.spazi[s.riga & 1].data() + 1;
    int* fine = corrente;
    // a change past the row or out of order would code a different row: the row ends there
    for (int ultimo = -1; *c < s.larghezza && *c > ultimo; ultimo = *c++)
        *fine++ = *c;
    std::fill(fine, fine + 3, s.larghezza);
    Codifica(corrente);
}

void CodificaT4::Codifica(int* corrente)
{
    Stato& s = *m_stato;
    corrente[-1] = -1;
    // at most a mode per pixel and one more, 8 bytes for each, and the EOL with its tag
    s.bit.Spazio((size_t(s.larghezza) + 1) * 8 + 8);
    if (s.striscia)
        s.bit.Metti({0, uint16_t((12 - s.bit.Quanti() % 8) % 8)});   // fill bits: the EOL ends a byte
    s.bit.Metti(Eol);
    if (s.k == 0) {
        RigaUnaDimensione(s.bit, corrente, s.larghezza);
    } else if (s.riga % s.k == 0) {
        s.bit.Metti({1, 1});
        RigaUnaDimensione(s.bit, corrente, s.larghezza);
    } else {
        s.bit.Metti({0, 1});
        RigaBidimensionale(s.bit, corrente, s.sopra, s.larghezza);
    }
    s.sopra = corrente;
    ++s.riga;
}

size_t CodificaT4::Chiudi()
{
    Stato& s = *m_stato;
    s.bit.Spazio(16);
    for (int i = 0; i < (s.striscia ? 0 : 6); ++i) {
        s.bit.Metti(Eol);
        if (s.k > 0)
            s.bit.Metti({1, 1});
    }
    const size_t byte = s.bit.Chiudi(!s.striscia);
    for (size_t i = 0; i < byte; ++i)
        s.uscita[i] = Rovesciati[s.uscita[i]];
    return byte;
}
