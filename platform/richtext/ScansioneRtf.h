#pragma once

#include <QByteArray>

// One token of an RTF stream.
struct SimboloRtf {
    enum Tipo {
        Fine,           // end of the input
        ApriGruppo,     // {
        ChiudiGruppo,   // }
        Parola,         // control word: parola, with parametro when haParametro
        Simbolo,        // control symbol: carattere (\~ \- \_ \* \: \| and a backslash before a line end)
        Esadecimale,    // \'hh: byte
        Testo,          // literal bytes (no braces, backslashes or line ends): testo
    };
    Tipo tipo = Fine;
    QByteArray parola;
    bool haParametro = false;
    int parametro = 0;
    char carattere = 0;
    unsigned char byte = 0;
    QByteArray testo;
};

// Splits RTF bytes into tokens. Never reads past the end: a truncated control word, hex escape or \bin
// ends quietly. Numbers saturate at the int range; names longer than the RTF limit are cut (and so unknown).
// The data of \binN is skipped here, so that its bytes are never taken for braces.
class ScansioneRtf {
public:
    explicit ScansioneRtf(const QByteArray& dati);

    SimboloRtf Prossimo();

    static constexpr int LunghezzaMassimaParola = 32;

private:
    SimboloRtf parolaDiControllo();
    SimboloRtf esadecimale();
    SimboloRtf testo();
    bool fine() const { return m_posizione >= m_dati.size(); }

    const QByteArray m_dati;
    qsizetype m_posizione = 0;
};
