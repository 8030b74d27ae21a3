/*
 * Draws each greeting picture from its number alone, with no files and no random values, so the
 * same identifier gives the same picture. Immagine turns the identifier into a number from 1 to 43
 * and passes it with one painter to the drawing functions, which derive colours and positions from
 * it by remainders. They paint over one another, so their order counts.
 */
#include "components/greeting/ImmaginiIo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ImmaginiIo {

namespace {

// Every picture has its own hue: 37 and 360 share no factor, so 43 steps never repeat one.
QColor tinta(int numero, int saturazione, int valore, int scarto = 0)
{
    // Picture 1 has hue 37; picture 43 has 1591 % 360 = 151. scarto turns the hue for a second
    // colour in the same picture.
    return QColor::fromHsv((numero * 37 + scarto) % 360, saturazione, valore);
}

void sfondo(QPainter& p, int numero)
{
    QLinearGradient gradiente(0, 0, 0, Altezza);
    gradiente.setColorAt(0, tinta(numero, 70, 255));
    gradiente.setColorAt(1, tinta(numero, 150, 210));
    p.fillRect(0, 0, Larghezza, Altezza, gradiente);
}

void coriandoli(QPainter& p, int numero)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        // The multipliers scatter the dots: in picture 1 the first is centred at (53, 29) and the
        // second at (124, 76). Centres stay out of the lowest 40 pixels.
        const int x = (numero * 53 + i * 71) % Larghezza;
        const int y = (numero * 29 + i * 47) % (Altezza - 40);
        p.setBrush(tinta(numero, 200, 240, i * 60));
        p.drawEllipse(QPoint(x, y), 2 + i % 3, 2 + i % 3);
    }
}

void palloncino(QPainter& p, int numero)
{
    // The remainders keep the centre within 18 to 57 across and 22 to 41 down, so the whole
    // balloon fits in the picture.
    const int x = 18 + (numero * 41) % 40;
    const int y = 22 + (numero * 13) % 20;
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(x, y + 16, x + 6, y + 50);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta(numero, 220, 230, 180));
    p.drawEllipse(QPoint(x, y), 11, 15);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(QPoint(x - 4, y - 6), 3, 4);
}

void torta(QPainter& p, int numero)
{
    const QRect base(92, 74, 70, 34);
    p.setPen(QPen(QColor(110, 60, 30), 1));
    p.setBrush(QColor(190, 120, 70));
    p.drawRect(base);
    p.setBrush(tinta(numero, 60, 255, 300));
    p.drawRect(base.x(), base.y(), base.width(), 9);
    // One to five candles, repeating every five pictures: 1 has one, 5 has five, 6 has one again.
    const int candeline = 1 + (numero - 1) % 5;
    // Dividing by one more than the number of candles leaves a gap at both ends: five candles
    // stand 11 pixels apart, from x 103 to 147.
    const int passo = base.width() / (candeline + 1);
    for (int i = 1; i <= candeline; ++i) {
        const int x = base.x() + i * passo;
        p.setPen(Qt::NoPen);
        p.setBrush(tinta(numero, 180, 230, i * 90));
        p.drawRect(x - 2, base.y() - 16, 4, 16);
        QPainterPath fiamma;
        // Two curves make a closed drop, from its tip 27 pixels above the cake to a base just over
        // the candle.
        fiamma.moveTo(x, base.y() - 27);
        fiamma.quadTo(x + 5, base.y() - 19, x, base.y() - 17);
        fiamma.quadTo(x - 5, base.y() - 19, x, base.y() - 27);
        p.setBrush(QColor(255, 190, 30));
        p.drawPath(fiamma);
    }
}

void numeroImmagine(QPainter& p, int numero)
{
    QFont carattere(QStringLiteral("DejaVu Sans"));
    carattere.setPixelSize(14);
    carattere.setBold(true);
    p.setFont(carattere);
    p.setPen(tinta(numero, 255, 110));
    p.drawText(QRect(0, 2, Larghezza - 6, 18), Qt::AlignRight | Qt::AlignTop, QString::number(numero));
}

} // namespace

QImage Immagine(int identificativo)
{
    if (identificativo < Prima || identificativo > Ultima)
        return {};
    const int numero = identificativo - Prima + 1;
    QImage immagine(Larghezza, Altezza, QImage::Format_RGB32);
    {
        QPainter p(&immagine);
        p.setRenderHint(QPainter::Antialiasing);
        // The background goes first: it covers every pixel of an image whose memory starts
        // uninitialised.
        sfondo(p, numero);
        coriandoli(p, numero);
        palloncino(p, numero);
        torta(p, numero);
        numeroImmagine(p, numero);
    }
    // The painter has ended with its scope before the image is read. Without dithering, each pixel
    // takes the nearest palette colour instead of a pattern.
    return immagine.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace ImmaginiIo
