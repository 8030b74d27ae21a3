#include "console/lists/ImmaginiListe.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace ImmaginiListe {

namespace {

// A page with its corner folded and three lines of text, then the sign drawn over it.
QIcon Pagina(const std::function<void(QPainter&)>& segno)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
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
    segno(p);
    return QIcon(pixmap);
}

void Cornetta(QPainter& p)
{
    QPainterPath cornetta;
    cornetta.moveTo(6, 10);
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

} // namespace

QList<QIcon> Documenti()
{
    return {Pagina([](QPainter&) {}), Pagina(Cornetta), Pagina(Spunta), Pagina(Esclamativo), Pagina(Spillo)};
}

} // namespace ImmaginiListe
