/*
 * Stores a caption with its placement in twips and converts to pixels only in Disegna, so the
 * setters may be called in any order before it.
 */
#include "engine/formats/TestoRuotato.h"

#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/UnitaPagina.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

void TestoRuotato::setDimensione(double larghezza, double altezza)
{
    m_larghezza = larghezza;
    m_altezza = altezza;
}

void TestoRuotato::setPosizione(double x, double y)
{
    m_x = x;
    m_y = y;
}

void TestoRuotato::setBox(double larghezza, double altezza)
{
    m_larghezzaBox = larghezza;
    m_altezzaBox = altezza;
}

void TestoRuotato::Disegna(ControlloImmagine& destinazione) const
{
    if (m_caption.isEmpty() || !destinazione.HaBitmap())
        return;
    const QRectF box(UnitaPagina::PixelX(m_x), UnitaPagina::PixelY(m_y), UnitaPagina::PixelX(m_larghezzaBox),
                     UnitaPagina::PixelY(m_altezzaBox));
    QFont font = m_font;
    // A one-bit bitmap has no greys to hold smoothed glyph edges.
    if (destinazione.BitsPerPixel() == 1)
        font.setStyleStrategy(QFont::NoAntialias);
    destinazione.Disegna([&](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        if (m_trasparente != 1)
            p.fillRect(box, Qt::white);
        p.setClipRect(box);
        const QFontMetricsF metriche(font, p.device());
        QTransform giro;
        giro.rotate(-m_angolo);
        // Turning about the origin moves the text off it. A text of 100 by 20 at 90 degrees covers
        // x 0 to 20 and y -100 to 0, so the shift adds 100 downwards and the turned text's top
        // left corner meets the box's.
        const QRectF limiti = giro.mapRect(QRectF(0, 0, metriche.horizontalAdvance(m_caption), metriche.height()));
        p.translate(box.left() - limiti.left(), box.top() - limiti.top());
        p.rotate(-m_angolo);
        p.drawText(QPointF(0, metriche.ascent()), m_caption);
    });
}
