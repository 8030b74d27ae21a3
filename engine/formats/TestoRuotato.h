#pragma once

#include <QFont>
#include <QString>

class ControlloImmagine;

// The rotated-text control: one caption in one font, turned by an angle, drawn into a bitmap at a position.
// Positions and sizes are twips (15 a pixel); the angle is whole degrees counter-clockwise.
class TestoRuotato {
public:
    int Angolo() const { return m_angolo; }
    void setAngolo(int gradi) { m_angolo = gradi; }
    const QFont& Font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& testo) { m_caption = testo; }
    // The control's own size.
    double Larghezza() const { return m_larghezza; }
    double Altezza() const { return m_altezza; }
    void setDimensione(double larghezza, double altezza);
    // Where the caption goes in the target, and the box it is kept inside.
    void setPosizione(double x, double y);
    void setBox(double larghezza, double altezza);
    // 1: the background stays as the target has it (the only mode in use).
    int Trasparente() const { return m_trasparente; }
    void setTrasparente(int valore) { m_trasparente = valore; }

    // Draws the caption into the bitmap, in black, clipped to the box.
    void Disegna(ControlloImmagine& destinazione) const;

private:
    int m_angolo = 0;
    QFont m_font;
    QString m_caption;
    double m_larghezza = 0;
    double m_altezza = 0;
    double m_x = 0;
    double m_y = 0;
    double m_larghezzaBox = 0;
    double m_altezzaBox = 0;
    int m_trasparente = 1;
};
