#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The rows of CCITT Group 3 coding as a TIFF strip holds it, one at a time as their changes of colour: an EOL
// (after any fill bits) before each row, and with 2-D coding a tag bit after it, 1 before a 1-D row. The first
// 2-D row of the data is read against a white row.
class DecodificaG3 {
public:
    // primoBitBasso: the first bit of each byte is its lowest (TIFF's fill order 2).
    DecodificaG3(const uint8_t* dati, size_t byte, bool primoBitBasso, bool dueD, int larghezza);

    // The next row's changes of colour from white: increasing pixel positions, ended by larghezza. Valid until
    // the call after the next. Nothing when the data end first or do not hold a valid row.
    const int* Riga();

private:
    uint32_t Guarda(int bit);   // the next bits, zeros past the end
    void Riempi();              // as many bits held as the data give, up to 64
    bool Salta(int bit);        // false past the end
    bool Eol();
    int Corsa(bool nero);       // a run with its make-up codes; -1 when invalid
    bool RigaUnaDimensione(int* c);
    bool RigaBidimensionale(int* c, const int* b1);

    const uint8_t* m_dati;
    const uint8_t* m_fine;
    bool m_rovescia;
    bool m_dueD;
    int m_larghezza;
    uint64_t m_accumulo = 0;    // the next bits, the first highest
    int m_quanti = 0;           // bits in m_accumulo
    int m_riga = 0;
    // two rows' changes by turns, each after a -1 and before larghezza three times
    std::vector<int> m_spazi[2];
};
