/*
 * Paints an image scaled by m_zoom and shifted by m_scroll, and passes mouse events on as signals
 * in widget pixels. The scroll bounds depend on the image, the zoom and the widget's size, so
 * loading, zooming and resizing all go through Limita. Scorrimento is emitted only when the
 * position really changes.
 */
#include "tools/pagistra/VistaPagina.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <cmath>

VistaPagina::VistaPagina(QWidget* parent) : QWidget(parent), m_selezione(new QRubberBand(QRubberBand::Rectangle, this))
{
    setAccessibleName(QStringLiteral("Immagine pagina"));
    // Without tracking, moves arrive only while a button is held and m_puntatore would go stale.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

bool VistaPagina::Carica(const QString& file)
{
    QImage immagine;
    if (!immagine.load(file))
        return false;
    m_immagine = std::move(immagine);
    Limita();
    update();
    return true;
}

void VistaPagina::setZoom(double zoom)
{
    // Zero, negative and NaN all fall back to 1.0.
    m_zoom = zoom > 0 ? zoom : 1.0;
    Limita();
    update();
}

int VistaPagina::LimiteX() const
{
    // 1000 pixels at zoom 1.5 in a widget 600 wide give 900; an image that fits gives 0.
    return std::max(0, static_cast<int>(std::lround(m_immagine.width() * m_zoom)) - width());
}

int VistaPagina::LimiteY() const
{
    return std::max(0, static_cast<int>(std::lround(m_immagine.height() * m_zoom)) - height());
}

void VistaPagina::setScrollX(int valore)
{
    const int nuovo = std::clamp(valore, 0, LimiteX());
    if (nuovo == m_scroll.x())
        return;
    m_scroll.setX(nuovo);
    update();
    emit Scorrimento();
}

void VistaPagina::setScrollY(int valore)
{
    const int nuovo = std::clamp(valore, 0, LimiteY());
    if (nuovo == m_scroll.y())
        return;
    m_scroll.setY(nuovo);
    update();
    emit Scorrimento();
}

void VistaPagina::Limita()
{
    const QPoint prima = m_scroll;
    // Both axes are set together, so a change of both raises one signal.
    m_scroll = QPoint(std::clamp(m_scroll.x(), 0, LimiteX()), std::clamp(m_scroll.y(), 0, LimiteY()));
    if (m_scroll != prima)
        emit Scorrimento();
}

void VistaPagina::IniziaSelezione(const QPoint& punto)
{
    m_origineSelezione = punto;
    m_selezione->setGeometry(QRect(punto, QSize()));
    m_selezione->show();
}

void VistaPagina::EstendiSelezione(const QPoint& punto)
{
    const QPoint lato = punto - m_origineSelezione;
    // Dragging from (100, 100) to (60, 130) gives a width of -40; normalized turns it into a box
    // with positive sides.
    m_selezione->setGeometry(QRect(m_origineSelezione, QSize(lato.x(), lato.y())).normalized());
}

QSize VistaPagina::DimensioneSelezione() const
{
    return m_selezione->isVisible() ? m_selezione->geometry().size() : QSize();
}

void VistaPagina::paintEvent(QPaintEvent*)
{
    if (m_immagine.isNull())
        return;
    QPainter pittore(this);
    // Smoothing applies only when shrinking; enlarged pixels keep hard edges.
    pittore.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
    const QRectF destinazione(-m_scroll.x(), -m_scroll.y(), m_immagine.width() * m_zoom, m_immagine.height() * m_zoom);
    pittore.drawImage(destinazione, m_immagine);
}

void VistaPagina::resizeEvent(QResizeEvent*)
{
    Limita();
}

void VistaPagina::mousePressEvent(QMouseEvent* evento)
{
    // Stored before the signal, so that slots reading PosizionePuntatore get this position.
    m_puntatore = evento->position().toPoint();
    emit Premuto(evento->button(), m_puntatore);
}

void VistaPagina::mouseMoveEvent(QMouseEvent* evento)
{
    m_puntatore = evento->position().toPoint();
    emit Mosso(evento->buttons(), m_puntatore);
}

void VistaPagina::mouseReleaseEvent(QMouseEvent* evento)
{
    m_puntatore = evento->position().toPoint();
    emit Rilasciato(m_puntatore);
}
