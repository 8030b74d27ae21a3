/*
 * Paints the console's icons with QPainter on transparent pixmaps, so no picture is loaded. The
 * three functions share no state: each call builds a new pixmap and returns it as an icon, with
 * the look settled by the arguments alone.
 */
#include "console/mainwindow/Immagini.h"

#include <QPainter>
#include <QPixmap>

namespace Immagini {

QIcon Luce(int risorsa)
{
    // Any number other than 201 and 202 gives yellow.
    const QColor colore = risorsa == 201 ? QColor(200, 0, 0) : risorsa == 202 ? QColor(0, 170, 0) : QColor(230, 200, 0);
    QPixmap pixmap(10, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(colore);
    // The one-pixel pen straddles the outline, so this circle inks x from 0 to 10 and y from 2 to
    // 12 and is not cut at the pixmap's edge.
    p.drawEllipse(QRectF(0.5, 2.5, 9, 9));
    return QIcon(pixmap);
}

QIcon Strumento(const QString& nome, int lato)
{
    // The prefix letter is skipped: "tMonitor" gives "M". A name of one letter gives an empty text
    // and a plain square.
    const QString testo = nome.mid(1).left(1).toUpper();
    // The remainder is taken on the unsigned hash before the cast, so the hue stays within 0 to
    // 359. Two names may share a hue.
    const QColor colore = QColor::fromHsv(int(qHash(nome) % 360), 140, 200);
    QPixmap pixmap(lato, lato);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colore.darker(150));
    p.setBrush(colore);
    p.drawRoundedRect(QRectF(0.5, 0.5, lato - 1, lato - 1), lato / 5.0, lato / 5.0);
    QFont carattere = p.font();
    carattere.setBold(true);
    carattere.setPixelSize(lato * 2 / 3);
    p.setFont(carattere);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, lato, lato), Qt::AlignCenter, testo);
    return QIcon(pixmap);
}

QIcon Tray(bool secondoFotogramma)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 96));
    p.setBrush(secondoFotogramma ? QColor(0, 128, 200) : QColor(0, 64, 160));
    p.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
    p.setPen(Qt::white);
    QFont carattere = p.font();
    carattere.setBold(true);
    carattere.setPixelSize(14);
    p.setFont(carattere);
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, QStringLiteral("V"));
    return QIcon(pixmap);
}

} // namespace Immagini
