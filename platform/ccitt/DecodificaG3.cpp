#include "platform/ccitt/DecodificaG3.h"

#include "platform/ccitt/CodiciCcitt.h"

#include <array>
#include <bit>
#include <cstring>

using namespace CodiciCcitt;

namespace {

// The code that the next 13 bits begin with: its run and its length (0: none).
struct Voce {
    int16_t corsa;
    uint8_t bit;
};

constexpr int BitTabella = 13;

constexpr std::array<Voce, 1 << BitTabella> Tabella(const Codice (&codici)[104])
{
    std::array<Voce, 1 << BitTabella> tabella {};
    for (int i = 0; i < 104; ++i) {
        const int corsa = i < 64 ? i : (i - 63) * 64;
        const int libero = BitTabella - codici[i].lunghezza;
        for (int coda = 0; coda < (1 << libero); ++coda)
            tabella[size_t(codici[i].bit << libero | coda)] = {int16_t(corsa), uint8_t(codici[i].lunghezza)};
    }
    return tabella;
}

constexpr auto TabellaBianchi = Tabella(Bianchi);
constexpr auto TabellaNeri = Tabella(Neri);

// The 2-D mode that the next 7 bits begin with.
enum class TipoModo : uint8_t { Nessuno, Verticale, Orizzontale, Passaggio };
struct Modo {
    TipoModo tipo;
    uint8_t bit;
    int8_t d;   // of a vertical mode: a1 - b1
};

constexpr std::array<Modo, 128> TabellaModi = [] {
    std::array<Modo, 128> tabella {};
    const auto metti = [&](Codice c, TipoModo tipo, int d) {
        for (int coda = 0; coda < (1 << (7 - c.lunghezza)); ++coda)
            tabella[size_t(c.bit << (7 - c.lunghezza) | coda)] = {tipo, uint8_t(c.lunghezza), int8_t(d)};
    };
    for (int d = -3; d <= 3; ++d)
        metti(Verticali[d + 3], TipoModo::Verticale, d);
    metti(Orizzontale, TipoModo::Orizzontale, 0);
    metti(Passaggio, TipoModo::Passaggio, 0);
    return tabella;
}();

} // namespace

DecodificaG3::DecodificaG3(const uint8_t* dati, size_t byte, bool primoBitBasso, bool dueD, int larghezza)
    : m_dati(dati), m_fine(dati + byte), m_rovescia(primoBitBasso), m_dueD(dueD), m_larghezza(larghezza),
      m_spazi {std::vector<int>(size_t(larghezza) + 5, larghezza), std::vector<int>(size_t(larghezza) + 5, larghezza)}
{
    // the row above the first: white
    m_spazi[0][0] = m_spazi[1][0] = -1;
}

// the bits asked for are held most of the time: only then are more read
[[gnu::always_inline]] inline uint32_t DecodificaG3::Guarda(int bit)
{
    if (m_quanti < bit)
        Riempi();
    return uint32_t(m_accumulo >> (64 - bit));
}

void DecodificaG3::Riempi()
{
    if (m_quanti <= 32 && m_fine - m_dati >= 4) {
        uint32_t quattro;
        std::memcpy(&quattro, m_dati, sizeof quattro);
        if (m_rovescia)
            quattro = uint32_t(Rovesciati[quattro & 0xff]) | uint32_t(Rovesciati[(quattro >> 8) & 0xff]) << 8
                | uint32_t(Rovesciati[(quattro >> 16) & 0xff]) << 16 | uint32_t(Rovesciati[quattro >> 24]) << 24;
        m_accumulo |= uint64_t(__builtin_bswap32(quattro)) << (32 - m_quanti);
        m_quanti += 32;
        m_dati += 4;
    }
    while (m_quanti <= 56 && m_dati < m_fine) {
        const uint8_t b = m_rovescia ? Rovesciati[*m_dati] : *m_dati;
        m_accumulo |= uint64_t(b) << (56 - m_quanti);
        m_quanti += 8;
        ++m_dati;
    }
}

[[gnu::always_inline]] inline bool DecodificaG3::Salta(int bit)
{
    if (bit > m_quanti)
        return false;
    m_accumulo <<= bit;
    m_quanti -= bit;
    return true;
}

// At least eleven zeros (the EOL's and any fill bits) and the one that ends them.
bool DecodificaG3::Eol()
{
    int zeri = 0;
    for (;;) {
        Guarda(1);
        if (m_quanti == 0)
            return false;
        if (m_accumulo == 0) {
            zeri += m_quanti;
            m_quanti = 0;
            continue;
        }
        // the unused low bits are zeros: the first one is among the bits held
        const int z = std::countl_zero(m_accumulo);
        Salta(z + 1);
        return zeri + z >= 11;
    }
}

[[gnu::always_inline]] inline int DecodificaG3::Corsa(bool nero)
{
    const auto& tabella = nero ? TabellaNeri : TabellaBianchi;
    int totale = 0;
    for (;;) {
        const Voce voce = tabella[Guarda(BitTabella)];
        if (voce.bit == 0 || !Salta(voce.bit))
            return -1;
        totale += voce.corsa;
        if (voce.corsa < 64)
            return totale;
    }
}

bool DecodificaG3::RigaUnaDimensione(int* c)
{
    int* p = c;
    int x = 0;
    for (bool nero = false;; nero = !nero) {
        const int corsa = Corsa(nero);
        if (corsa < 0)
            return false;
        x += corsa;
        if (x >= m_larghezza) {
            std::fill(p, p + 3, m_larghezza);
            return x == m_larghezza;
        }
        if (p > c && p[-1] == x)
            --p;   // an empty run: its two changes undo each other
        else
            *p++ = x;
    }
}

bool DecodificaG3::RigaBidimensionale(int* c, const int* b1)
{
    int* p = c;
    // a change of the row, past the one before; the row's end is none
    const auto cambio = [&](int a) {
        if (a > m_larghezza || a <= (p > c ? p[-1] : -1))
            return false;
        if (a < m_larghezza)
            *p++ = a;
        return true;
    };
    int a0 = -1;   // before the first pixel, white
    bool nero = false;
    while (a0 < m_larghezza) {
        while (*b1 <= a0)
            b1 += 2;   // staying on changes to the colour opposite a0's
        const Modo modo = TabellaModi[Guarda(7)];
        if (modo.tipo == TipoModo::Nessuno || !Salta(modo.bit))
            return false;   // an extension, an EOL inside the row, or no code
        if (modo.tipo == TipoModo::Verticale) {
            const int a1 = *b1 + modo.d;
            if (!cambio(a1))
                return false;
            a0 = a1;
            --b1;   // a0's colour is the other one now
            nero = !nero;
        } else if (modo.tipo == TipoModo::Orizzontale) {
            const int prima = Corsa(nero);
            const int seconda = prima < 0 ? -1 : Corsa(!nero);
            const int a1 = std::max(a0, 0) + prima;
            if (seconda < 0 || !cambio(a1) || !cambio(a1 + seconda))
                return false;
            a0 = a1 + seconda;
        } else {
            a0 = b1[1];
            b1 += 2;
        }
    }
    std::fill(p, p + 3, m_larghezza);
    return true;
}

const int* DecodificaG3::Riga()
{
    int* corrente = m_spazi[m_riga & 1].data() + 1;
    const int* sopra = m_spazi[(m_riga + 1) & 1].data() + 1;
    if (!Eol())
        return nullptr;
    bool unaDimensione = true;
    if (m_dueD) {
        unaDimensione = Guarda(1) == 1;
        if (!Salta(1))
            return nullptr;
    }
    if (!(unaDimensione ? RigaUnaDimensione(corrente) : RigaBidimensionale(corrente, sopra)))
        return nullptr;
    ++m_riga;
    return corrente;
}
