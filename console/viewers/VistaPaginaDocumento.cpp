/*
 * Shows the document window's page at the chosen zoom. Setting the image or the zoom makes Scala
 * rebuild the pixmap and the widget's size from the unscaled image, so repeated zooming loses no
 * quality.
 */
#include "console/viewers/VistaPaginaDocumento.h"

#include <QPainter>

VistaPaginaDocumento::VistaPaginaDocumento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LeadPagina"));
    setAccessibleName(QStringLiteral("Pagina"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void VistaPaginaDocumento::setImmagine(const QImage& immagine)
{
    m_immagine = immagine;
    Scala();
}

void VistaPaginaDocumento::setZoom(int percento)
{
    m_zoom = percento;
    Scala();
}

QSize VistaPaginaDocumento::sizeHint() const
{
    return m_scalata.isNull() ? QSize(0, 0) : m_scalata.deviceIndependentSize().toSize();
}

// Scaled once per image and zoom, smoothly, so that a page of text stays legible when reduced.
void VistaPaginaDocumento::Scala()
{
    if (m_immagine.isNull())
        m_scalata = QPixmap();
    else if (m_zoom == 100)
        m_scalata = QPixmap::fromImage(m_immagine);
    else
        m_scalata = QPixmap::fromImage(m_immagine.scaled(qMax(1, m_immagine.width() * m_zoom / 100),
                                                         qMax(1, m_immagine.height() * m_zoom / 100),
                                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The surrounding scroll area takes its scroll range from this size. The update is still
    // needed, because a new image of the same size causes no resize and so no repaint.
    resize(sizeHint());
    update();
}

void VistaPaginaDocumento::paintEvent(QPaintEvent*)
{
    if (m_scalata.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_scalata);
}
