/*
 * Shows a page with the counter's label on it and turns mouse input into margins, a selection box
 * or scrolling. The margins last placed are the reference: after a zoom or a scroll the label's
 * position is computed from them again, and only a drop computes new ones from the label. Dragging
 * and right-button scrolling share one mechanism, in which Trattieni grabs the mouse and starts
 * the timer, TickScroll moves the view near an edge, and Libera ends both. Results leave as
 * signals.
 */
#include "tools/pagistra/frmFormati.h"

#include "platform/imaging/UnitaPagina.h"
#include "tools/pagistra/CoordinatePagina.h"
#include "tools/pagistra/Interazione.h"
#include "tools/pagistra/VistaPagina.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPalette>

EtichettaContatore::EtichettaContatore(QWidget* parent) : QLabel(parent)
{
    setAccessibleName(QStringLiteral("Contatore pagina"));
    setTextFormat(Qt::PlainText);
    setCursor(Qt::SizeAllCursor);
    setAutoFillBackground(false);
    // dark on the white page, as the engine draws it: the view's dark background would give it a light text
    QPalette colori = palette();
    colori.setColor(QPalette::WindowText, Qt::black);
    setPalette(colori);
    setForegroundRole(QPalette::WindowText);
}

void EtichettaContatore::mousePressEvent(QMouseEvent* evento)
{
    // The base handler is not called: it would ignore the event and pass it to the view
    // underneath, which would then handle a press meant for the label.
    emit Premuta(evento->button(), evento->position().toPoint());
}

void EtichettaContatore::mouseMoveEvent(QMouseEvent* evento)
{
    emit Spostata(evento->position().toPoint());
}

void EtichettaContatore::mouseReleaseEvent(QMouseEvent* evento)
{
    emit Lasciata(evento->position().toPoint());
}

void EtichettaContatore::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends the second press of a double-click here and not to mousePressEvent, so no drag
    // starts from it and the release that follows finds nothing to drop.
    emit DoppioClic();
}

// The label is a child of the view, so its position is in view coordinates; the view must
// therefore be created first, as the order of the members ensures.
frmFormati::frmFormati(QWidget* parent)
    : QWidget(parent), m_vista(new VistaPagina(this)), m_etichetta(new EtichettaContatore(m_vista))
{
    setWindowTitle(QStringLiteral("Formati"));
    setAccessibleName(QStringLiteral("Formati"));
    m_vista->setPasso(100, 100);
    m_etichetta->hide();
    m_tmrScroll.setInterval(75);
    connect(&m_tmrScroll, &QTimer::timeout, this, &frmFormati::TickScroll);
    connect(m_etichetta, &EtichettaContatore::Premuta, this, &frmFormati::PremutaEtichetta);
    connect(m_etichetta, &EtichettaContatore::Spostata, this, &frmFormati::Trascina);
    connect(m_etichetta, &EtichettaContatore::Lasciata, this, &frmFormati::Lascia);
    connect(m_etichetta, &EtichettaContatore::DoppioClic, this, &frmFormati::ScegliCarattere);
    connect(m_vista, &VistaPagina::Premuto, this, &frmFormati::PremutaImmagine);
    connect(m_vista, &VistaPagina::Mosso, this, &frmFormati::MossaImmagine);
    connect(m_vista, &VistaPagina::Rilasciato, this, &frmFormati::RilasciataImmagine);
    connect(m_vista, &VistaPagina::Scorrimento, this, &frmFormati::Scorre);
    // Comes last because it sizes the label and reads the view's zoom.
    setCarattereContatore(QFont(QStringLiteral("Times New Roman"), 8));
}

void frmFormati::resizeEvent(QResizeEvent*)
{
    m_vista->setGeometry(0, 0, width(), height());
}

bool frmFormati::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        emit Attivata(true);
    else if (evento->type() == QEvent::WindowDeactivate)
        emit Attivata(false);
    return QWidget::event(evento);
}

bool frmFormati::PosizionaContatore(double margineSinistro, double margineSuperiore)
{
    const auto x = CoordinatePagina::Posizione(margineSinistro, m_vista->ScrollX(), m_vista->Zoom());
    const auto y = CoordinatePagina::Posizione(margineSuperiore, m_vista->ScrollY(), m_vista->Zoom());
    // Both coordinates are worked out before anything is stored, so when one fails neither margin
    // changes.
    if (!x || !y)
        return false;
    m_margineSinistro = margineSinistro;
    m_margineSuperiore = margineSuperiore;
    m_etichetta->move(*x, *y);
    return true;
}

double frmFormati::MargineSinistro() const
{
    // Reads the label's present pixel position, so during a drag it differs from the stored
    // margin. Converting from whole pixels can also lose a fraction, which is why repositioning
    // starts from the stored values.
    return CoordinatePagina::Margine(m_etichetta->x(), m_vista->ScrollX(), m_vista->Zoom());
}

double frmFormati::MargineSuperiore() const
{
    return CoordinatePagina::Margine(m_etichetta->y(), m_vista->ScrollY(), m_vista->Zoom());
}

void frmFormati::setCarattereContatore(const QFont& carattere)
{
    // The font is kept unscaled and only a copy is resized for the screen. Scaling the shown font
    // again would compound: 20 pixels at zoom 0.5 would give 10, then 5 at the next call.
    m_carattere = carattere;
    QFont mostrato = carattere;
    // pointSizeF is -1 for a font sized in pixels; 8 points are used then. A size that rounds to 0
    // at a small zoom becomes 1, since Qt accepts only positive pixel sizes.
    mostrato.setPixelSize(std::max(1, qRound(UnitaPagina::PixelDaPunti(carattere.pointSizeF() > 0 ? carattere.pointSizeF() : 8)
                                             * m_vista->Zoom())));
    m_etichetta->setFont(mostrato);
    m_etichetta->adjustSize();
}

void frmFormati::setZoom(double zoom)
{
    // The zoom is set first because the two calls below read it back from the view.
    m_vista->setZoom(zoom);
    setCarattereContatore(m_carattere);
    PosizionaContatore(m_margineSinistro, m_margineSuperiore);
}

// ---- the mouse held while dragging or scrolling ----

void frmFormati::Trattieni(QWidget* chi)
{
    // Ends an earlier hold first, so one widget at most has the mouse grabbed.
    Libera();
    m_trattiene = chi;
    chi->grabMouse();
    m_tmrScroll.start();
}

void frmFormati::Libera()
{
    if (m_trattiene)
        m_trattiene->releaseMouse();
    m_trattiene = nullptr;
    // Tells a TickScroll that is still running, inside its processEvents, not to start the timer
    // again. Calling Libera with nothing held is harmless.
    m_fermatoNelTick = true;
    m_tmrScroll.stop();
}

QPoint frmFormati::DentroImmagine(const QPoint& puntoVista) const
{
    // The limits are the view's own size, both ends included: in a view 400 wide, 450 becomes 400
    // and -20 becomes 0.
    return QPoint(std::clamp(puntoVista.x(), 0, m_vista->width()), std::clamp(puntoVista.y(), 0, m_vista->height()));
}

// ---- dragging the counter ----

void frmFormati::PremutaEtichetta(Qt::MouseButton pulsante, const QPoint& punto)
{
    if (pulsante != Qt::LeftButton)
        return;
    m_presa = punto;
    m_trascina = true;
    Trattieni(m_etichetta);
}

void frmFormati::Trascina(const QPoint& puntoEtichetta)
{
    if (!m_trascina)
        return;
    const QPoint punto = DentroImmagine(m_etichetta->mapTo(m_vista, puntoEtichetta));
    // Subtracting the grip point keeps the label from jumping under the pointer: held at (5, 3)
    // with the pointer at (100, 50), it goes to (95, 47).
    m_etichetta->move(punto - m_presa);
}

void frmFormati::Lascia(const QPoint& puntoEtichetta)
{
    if (!m_trascina)
        return;
    // the drop is kept inside the image, as a confined pointer would be
    const QPoint punto = DentroImmagine(m_etichetta->mapTo(m_vista, puntoEtichetta));
    m_trascina = false;
    m_etichetta->move(punto - m_presa);
    // Read after the final move, with the scroll as it is now, so any scrolling done during the
    // drag is counted in.
    m_margineSinistro = MargineSinistro();
    m_margineSuperiore = MargineSuperiore();
    // The mouse is freed before the signal, so whatever is connected to it runs without the grab.
    Libera();
    emit MarginiScelti(m_margineSinistro, m_margineSuperiore);
}

void frmFormati::Scorre()
{
    if (m_trascina)
        return;   // the dragged label follows the pointer
    PosizionaContatore(m_margineSinistro, m_margineSuperiore);
}

// ---- the selection box and the status texts ----

void frmFormati::PremutaImmagine(Qt::MouseButton pulsante, const QPoint& punto)
{
    if (pulsante == Qt::RightButton) {
        Trattieni(m_vista);
    } else if (pulsante == Qt::LeftButton) {
        m_vista->IniziaSelezione(punto);
        m_selezione = true;
    }
}

void frmFormati::MossaImmagine(Qt::MouseButtons pulsanti, const QPoint& punto)
{
    // Any set of buttons other than the right one alone ends the scroll, which also covers a
    // release that never arrived. A left-button selection does not hold the mouse and is not
    // affected.
    if (pulsanti != Qt::RightButton && m_trattiene == m_vista)
        Libera();
    if (m_selezione) {
        m_vista->EstendiSelezione(punto);
        const QSize box = m_vista->DimensioneSelezione();
        emit Selezione(QStringLiteral("W: %1,H: %2").arg(box.width()).arg(box.height()));
    }
    // The scroll is added to give a position on the whole zoomed page: x 10 with the view scrolled
    // by 300 reads 310.
    emit Posizione(QStringLiteral("X: %1,Y: %2").arg(punto.x() + m_vista->ScrollX()).arg(punto.y() + m_vista->ScrollY()));
}

void frmFormati::RilasciataImmagine()
{
    if (m_trattiene == m_vista)
        Libera();
    m_selezione = false;
}

void frmFormati::TickScroll()
{
    // Stopped for the length of the tick, because processEvents could otherwise deliver the next
    // timeout inside this one.
    m_tmrScroll.stop();
    m_fermatoNelTick = false;
    // The pointer is asked for directly, since one resting at an edge sends no move events and the
    // scroll has to continue.
    const QPoint punto = m_vista->mapFromGlobal(QCursor::pos());
    QApplication::processEvents();
    if (m_fermatoNelTick)
        return;   // a release handled just now ended the scroll
    const int x = CoordinatePagina::Bordo(std::clamp(punto.x(), 0, m_vista->width()), m_vista->width());
    const int y = CoordinatePagina::Bordo(std::clamp(punto.y(), 0, m_vista->height()), m_vista->height());
    // Bordo gives a factor for the step, 0 meaning no scroll on that axis; with the step of 100
    // set in the constructor, a factor of 1 adds 100 per tick.
    if (x != 0)
        m_vista->setScrollX(m_vista->ScrollX() + x * m_vista->PassoX());
    if (y != 0)
        m_vista->setScrollY(m_vista->ScrollY() + y * m_vista->PassoY());
    QApplication::processEvents();
    // Starts again only if the mouse is still held and no release came in while events were
    // processed.
    if (!m_fermatoNelTick && m_trattiene)
        m_tmrScroll.start();
}

void frmFormati::ScegliCarattere()
{
    // The choice is made on a copy of the unscaled font, so a cancelled dialog changes nothing.
    QFont carattere = m_carattere;
    if (!Interazione::Corrente().ScegliCarattere(this, carattere))
        return;
    setCarattereContatore(carattere);
    emit CarattereScelto(carattere);
}
