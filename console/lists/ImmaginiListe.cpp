/*
 * Draws each row picture as a base shape, a page or an envelope, with an optional sign painted
 * over it. Both run on one painter, so pen and brush carry over from the base and a sign must set
 * those it uses. Rows refer to pictures by number from 1, so the order of the two lists must hold.
 * Every call draws anew, and QPixmap needs a running QGuiApplication.
 */
#include "console/lists/ImmaginiListe.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace ImmaginiListe {

namespace {

using Segno = std::function<void(QPainter&)>;

// The base drawn, then the sign over it.
QIcon Disegna(void (*base)(QPainter&), const Segno& segno)
{
    QPixmap pixmap(16, 16);
    // A new pixmap's contents are undefined, so without this noise could show around the shape.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    base(p);
    // An empty std::function throws when called, so a base without a sign, passed as {}, stops
    // here.
    if (segno)
        segno(p);
    return QIcon(pixmap);
}

// A page with its corner folded and three lines of text.
void Pagina(QPainter& p)
{
    // Half-pixel coordinates centre the 1-pixel pen on a pixel row or column, which keeps the
    // straight edges sharp under antialiasing.
    QPainterPath foglio;
    foglio.moveTo(2.5, 0.5);
    foglio.lineTo(9.5, 0.5);
    foglio.lineTo(13.5, 4.5);
    foglio.lineTo(13.5, 15.5);
    foglio.lineTo(2.5, 15.5);
    foglio.closeSubpath();
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawPath(foglio);
    p.drawLine(QPointF(9.5, 0.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(13.5, 4.5));
    p.setPen(QColor(150, 150, 170));
    for (const double y : {6.5, 9.0, 11.5})
        p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

// An envelope seen from the front, its flap closed.
void Busta(QPainter& p)
{
    const QRectF busta(0.5, 2.5, 13, 9);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(QColor(255, 250, 230));
    p.drawRect(busta);
    p.drawPolyline(QPolygonF({busta.topLeft(), QPointF(7, 8), busta.topRight()}));
}

void Cornetta(QPainter& p)
{
    QPainterPath cornetta;
    cornetta.moveTo(6, 10);
    // The control points lie at y 16, but the curve goes down only to (10 + 3*16 + 3*16 + 10) / 8
    // = 14.5, inside the picture.
    cornetta.cubicTo(6, 16, 16, 16, 16, 10);
    cornetta.lineTo(13.5, 10);
    cornetta.lineTo(13, 12.5);
    cornetta.cubicTo(11, 14, 11, 14, 9, 12.5);
    cornetta.lineTo(8.5, 10);
    cornetta.closeSubpath();
    p.setPen(QColor(140, 110, 0));
    p.setBrush(QColor(250, 210, 0));
    p.drawPath(cornetta);
}

void Spunta(QPainter& p)
{
    p.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(6.5, 10.5), QPointF(9.5, 13.5), QPointF(14.5, 6.5)}));
}

void Esclamativo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 0, 0));
    p.drawEllipse(QRectF(7, 6, 9, 9.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10.8, 7.5, 1.6, 4.5));
    p.drawRect(QRectF(10.8, 12.8, 1.6, 1.5));
}

void Spillo(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.drawLine(QPointF(11, 9), QPointF(8, 15));
    p.setPen(QColor(140, 0, 0));
    p.setBrush(QColor(220, 20, 20));
    p.drawEllipse(QRectF(9, 4, 6, 6));
}

void Clessidra(QPainter& p)
{
    p.setPen(QColor(60, 60, 120));
    p.setBrush(QColor(200, 200, 240));
    // The corners run in crossing order, so the outline cuts itself at (12, 11.75) and fills as
    // two triangles meeting at a point.
    p.drawPolygon(QPolygonF({QPointF(9, 8), QPointF(15, 8), QPointF(9, 15.5), QPointF(15, 15.5)}));
}

Segno Freccia(const QColor& colore)
{
    // The colour is captured by value because the sign outlives this call, and the argument may be
    // a temporary.
    return [colore](QPainter& p) {
        p.setPen(QPen(colore.darker(140), 1));
        p.setBrush(colore);
        p.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(11, 10), QPointF(11, 7.5), QPointF(15.5, 12), QPointF(11, 16),
                                 QPointF(11, 13.5), QPointF(7, 13.5)}));
    };
}

void Croce(QPainter& p)
{
    p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 8.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(14.5, 8.5), QPointF(8.5, 14.5));
}

void Medaglia(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    p.drawEllipse(QRectF(7, 6, 9, 9.5));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(9, 11), QPointF(11, 13), QPointF(14, 8.5)}));
}

void Triangolo(QPainter& p)
{
    p.setPen(QColor(150, 110, 0));
    p.setBrush(QColor(250, 210, 0));
    p.drawPolygon(QPolygonF({QPointF(11, 6), QPointF(15.5, 15), QPointF(6.5, 15)}));
    p.setPen(QPen(QColor(60, 40, 0), 1.4));
    p.drawLine(QPointF(11, 9), QPointF(11, 12));
    p.drawPoint(QPointF(11, 13.8));
}

} // namespace

QList<QIcon> Documenti()
{
    return {Disegna(Pagina, {}), Disegna(Pagina, Cornetta), Disegna(Pagina, Spunta), Disegna(Pagina, Esclamativo),
            Disegna(Pagina, Spillo)};
}

QList<QIcon> Email()
{
    const Segno arancio = Freccia(QColor(250, 140, 0));
    // The pin stands at both 5 and 8: dropping either as a duplicate would shift every number
    // after it.
    return {Disegna(Busta, {}),
            Disegna(Busta, Clessidra),
            Disegna(Busta, Freccia(QColor(40, 110, 220))),
            Disegna(Busta, arancio),
            Disegna(Busta, Spillo),
            Disegna(Busta, Spunta),
            Disegna(Busta, Croce),
            Disegna(Busta, Spillo),
            Disegna(Busta, Medaglia),
            Disegna(Busta, Esclamativo),
            Disegna(Busta, Triangolo),
            Disegna(Busta, [arancio](QPainter& p) {
                Triangolo(p);
                // Shifts only what is drawn next: the triangle stays in place and the arrow's tip
                // goes from (15.5, 12) to (9.5, 6). Disegna's painter ends with this picture, so
                // the shift needs no undoing.
                p.translate(-6, -6);
                arancio(p);
            })};
}

} // namespace ImmaginiListe
