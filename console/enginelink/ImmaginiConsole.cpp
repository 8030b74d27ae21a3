/*
 * Draws the console's small pictures with QPainter instead of loading them. Immagine maps a
 * resource number either to a status picture from Stato or to a gauge from Indicatore, and returns
 * a null image for a gauge type or level beyond its range. Livello turns a percentage into the
 * level that callers add to a gauge's base number.
 */
#include "console/enginelink/ImmaginiConsole.h"

#include "common/Italiano.h"

#include <QPainter>

namespace ImmaginiConsole {

namespace {

QImage Stato(QColor colore, bool pausa)
{
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn on it.
    QImage immagine(10, 14, QImage::Format_ARGB32);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    if (pausa) {
        pittore.fillRect(2, 3, 2, 8, colore);
        pittore.fillRect(6, 3, 2, 8, colore);
    } else {
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setBrush(colore);
        pittore.setPen(colore.darker());
        pittore.drawEllipse(QRectF(1, 3, 8, 8));
    }
    return immagine;
}

// The level bar on the left, green at the bottom, then yellow, then red, filled up to the level; the icon of
// the gauge on the right.
QImage Indicatore(int tipo, int livello)
{
    QImage immagine(16, 14, QImage::Format_ARGB32);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setPen(Qt::darkGray);
    pittore.drawRect(0, 0, 4, 13);
    // Row 13 is the frame's bottom edge, so level 1 fills row 12 and level 11 reaches row 2.
    // Levels 1 to 6 are green, 7 to 9 yellow, 10 and 11 red.
    for (int l = 1; l <= livello; ++l)
        pittore.fillRect(1, 13 - l, 3, 1, l <= 6 ? QColor(Qt::green) : l <= 9 ? QColor(Qt::yellow) : QColor(Qt::red));
    pittore.setPen(Qt::black);
    switch (tipo) {
    case 0:   // processor chip
        pittore.fillRect(8, 4, 6, 6, Qt::darkGray);
        for (int i = 0; i < 3; ++i) {
            pittore.drawLine(9 + 2 * i, 2, 9 + 2 * i, 3);
            pittore.drawLine(9 + 2 * i, 10, 9 + 2 * i, 11);
        }
        break;
    case 1:   // memory module
        pittore.fillRect(6, 5, 10, 4, Qt::darkGreen);
        for (int i = 0; i < 4; ++i)
            pittore.fillRect(7 + 2 * i, 6, 1, 2, Qt::black);
        break;
    default:  // page with a memory module
        pittore.fillRect(7, 1, 8, 12, Qt::white);
        pittore.drawRect(7, 1, 8, 12);
        pittore.fillRect(8, 8, 7, 3, Qt::darkGreen);
        break;
    }
    return immagine;
}

} // namespace

QImage Immagine(int risorsa)
{
    switch (risorsa) {
    case 201: return Stato(Qt::red, false);
    case 202: return Stato(Qt::green, false);
    case 203: return Stato(QColor(0xE0, 0xA0, 0x00), true);
    default: break;
    }
    // 30105 gives type 1 and level 5; 30012 gives type 0 and level 12, which is refused below.
    const int tipo = (risorsa - 30000) / 100;
    const int livello = (risorsa - 30000) % 100;
    if (tipo < 0 || tipo > 2 || livello > 11)
        return {};
    return Indicatore(tipo, livello);
}

int Livello(qint32 percentuale)
{
    if (percentuale < 1)
        return 0;
    if (percentuale >= 100)
        return 11;
    // 15 gives 1.5, rounded to 2, so level 3; 25 gives 2.5, also rounded to 2, so level 3 again.
    return 1 + static_cast<int>(Italiano::Arrotonda(percentuale / 10.0));
}

} // namespace ImmaginiConsole
