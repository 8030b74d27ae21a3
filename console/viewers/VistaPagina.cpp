/*
 * Paints one image at a zoom in percent. A new image or zoom goes through Scala, which keeps a
 * scaled pixmap and resizes the widget to it; painting just copies that pixmap.
 */
#include "console/viewers/VistaPagina.h"

#include <QPainter>

VistaPagina::VistaPagina(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LeadPagina"));
    setAccessibleName(QStringLiteral("Pagina"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void VistaPagina::setImmagine(const QImage& immagine)
{
    m_immagine = immagine;
    Scala();
}

void VistaPagina::setZoom(int percento)
{
    m_zoom = percento;
    Scala();
}

QSize VistaPagina::sizeHint() const
{
    return m_scalata.isNull() ? QSize(0, 0) : m_scalata.deviceIndependentSize().toSize();
}

// Scaled once per image and zoom, smoothly, so that a page of text stays legible when reduced.
void VistaPagina::Scala()
{
    // A null image empties the pixmap and shrinks the widget to 0 by 0. Otherwise 1240 pixels at
    // 75 give 930, and qMax keeps a tiny side from rounding down to 0.
    if (m_immagine.isNull())
        m_scalata = QPixmap();
    else if (m_zoom == 100)
        m_scalata = QPixmap::fromImage(m_immagine);
    else
        m_scalata = QPixmap::fromImage(m_immagine.scaled(qMax(1, m_immagine.width() * m_zoom / 100),
                                                         qMax(1, m_immagine.height() * m_zoom / 100),
                                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    resize(sizeHint());
    update();
}

void VistaPagina::paintEvent(QPaintEvent*)
{
    if (m_scalata.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_scalata);
}
