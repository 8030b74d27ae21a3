#pragma once

#include <QString>

class ControlloImmagine;

// The bar code control over zint: draws the bars of one symbol into a bitmap whose size is the bar area.
// Bars are whole pixels a module wide, as many pixels as fit the area, from the left edge (after the left
// offset); linear symbols fill the area's height, stacked and matrix symbols keep square modules. Direction 0
// reads left to right, 1 right to left, 2 top to bottom, 3 bottom to top.
class CodiceABarre {
public:
    int Simbologia() const { return m_simbologia; }
    void setSimbologia(int codice) { m_simbologia = codice; }
    int Direzione() const { return m_direzione; }
    void setDirezione(int direzione) { m_direzione = direzione; }
    int TerzoParametro() const { return m_terzo; }
    void setTerzoParametro(int valore) { m_terzo = valore; }
    const QString& Dati() const { return m_dati; }
    void setDati(const QString& dati) { m_dati = dati; }
    int SpostamentoSinistro() const { return m_spostamento; }
    void setSpostamentoSinistro(int pixel) { m_spostamento = pixel; }

    // Draws black bars over the bitmap (white spaces are left as they are). False, with UltimoErrore(), when
    // the symbology has no zint equivalent or zint refuses the data; the bitmap is then untouched.
    bool Disegna(ControlloImmagine& destinazione);

    // The human-readable text zint derives from the data, after a successful Disegna.
    const QString& TestoLeggibile() const { return m_testo; }
    // Modules across and down of the last symbol drawn, and the pixels of one module.
    int Moduli() const { return m_moduli; }
    int Righe() const { return m_righe; }
    int PixelModulo() const { return m_pixelModulo; }
    const QString& UltimoErrore() const { return m_errore; }

private:
    int m_simbologia = 0;
    int m_direzione = 0;
    int m_terzo = 0;
    QString m_dati;
    int m_spostamento = 0;
    QString m_testo;
    int m_moduli = 0;
    int m_righe = 0;
    int m_pixelModulo = 0;
    QString m_errore;
};
