#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <vector>

// Text runs on 1-bit bitmaps, drawn once by the painter on a scratch surface and kept as their black pixels:
// the same run in the same font at the same sub-pixel offset is then copied instead of drawn again. The page
// text repeats the same words row after row, and a copy costs a fraction of the glyph drawing.
class CacheTesto {
public:
    // The font of the runs that follow (a non-antialiased one).
    void setFont(const QFont& font);

    // Black text with its baseline origin at x, y onto a Grayscale8 surface holding only black and white, or onto
    // a packed one (Format_Mono, index 0 black and 1 white), as QPainter::drawText would draw it on the Grayscale8
    // form. False when the run cannot be copied, or would reach above row rigaMinima: the caller draws it.
    bool Disegna(QImage& superficie, double x, double y, const QString& testo, int rigaMinima = 0);

private:
    struct Chiave {
        QString testo;
        double frazioneX = 0;   // of the origin, whole pixels apart
        double frazioneY = 0;
        bool operator==(const Chiave&) const = default;
    };
    friend size_t qHash(const Chiave& c, size_t seed) noexcept
    {
        return qHashMulti(seed, c.testo, c.frazioneX, c.frazioneY);
    }
    // The run's black pixels in their box, one bit each (set for black, the first pixel of a byte highest), the
    // box relative to the whole-pixel origin; an empty box draws nothing.
    struct Sagoma {
        bool copiabile = true;
        int dx = 0;
        int dy = 0;
        int larghezza = 0;
        int altezza = 0;
        int byteRiga = 0;
        std::vector<uchar> maschera;
        // for packed pages: the mask rows moved right by 0 to 7 pixels (byteSpostati each), made when first needed
        std::array<std::vector<uchar>, 8> spostate;
    };
    using Sagome = QHash<Chiave, Sagoma>;

    static Sagoma daDisegnare();   // left to the caller's painter
    Sagoma disegnaUnaVolta(const Chiave& chiave) const;
    static int byteSpostati(const Sagoma& sagoma);
    const std::vector<uchar>& spostata(Sagoma& sagoma, int pixel);

    std::vector<std::pair<QFont, std::unique_ptr<Sagome>>> m_fonts;
    Sagome* m_corrente = nullptr;
    QFont m_font;
    qsizetype m_byte = 0;
};
