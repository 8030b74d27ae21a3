/*
 * Lets callers read and change the main window's tools, labels and bars by name, without holding
 * pointers to the widgets. Tools are looked up in the command bar, while labels and progress bars
 * are found by object name through Controllo, first in the monitor and then in the other top-level
 * windows. An unknown name is not an error: getters give false or an empty text, setters do
 * nothing to it. The last routines act on the current list window, the splitter and the open
 * document windows.
 */
#include "console/mainwindow/frmPrincipale.h"

#include "console/mainwindow/FinestraLista.h"
#include "console/mainwindow/frmShutDown.h"
#include "console/viewers/frmDocumento.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <cmath>

namespace {

const QString tStatoServer = QStringLiteral("tStatoServer");

} // namespace

// The monitor comes first, so its control wins over one of the same name elsewhere. findChild
// searches the descendants at any depth but not the window itself, and the result is nullptr when
// none matches both type and name.
template <typename T> T* frmPrincipale::Controllo(const QString& nome) const
{
    if (m_monitor)
        if (T* trovato = m_monitor->findChild<T*>(nome))
            return trovato;
    // the start-up and the shutdown windows are windows of their own
    const auto finestre = QApplication::topLevelWidgets();
    for (QWidget* finestra : finestre)
        if (T* trovato = finestra->findChild<T*>(nome))
            return trovato;
    return nullptr;
}

bool frmPrincipale::Spuntato(const QString& strumento) const
{
    const QAction* s = actbar->Strumento(strumento);
    return s && s->isChecked();
}

void frmPrincipale::setSpuntato(const QString& strumento, bool valore)
{
    if (QAction* s = actbar->Strumento(strumento))
        s->setChecked(valore);
}

bool frmPrincipale::Abilitato(const QString& strumento) const
{
    const QAction* s = actbar->Strumento(strumento);
    return s && s->isEnabled();
}

void frmPrincipale::setAbilitato(const QString& strumento, bool valore)
{
    if (QAction* s = actbar->Strumento(strumento))
        s->setEnabled(valore);
}

// Mirrors setTestoStrumento: for tStatoServer the text lives in the tooltip, for the other tools
// in the caption.
QString frmPrincipale::TestoStrumento(const QString& strumento) const
{
    const QAction* s = actbar->Strumento(strumento);
    if (!s)
        return {};
    return strumento == tStatoServer ? s->toolTip() : s->text();
}

void frmPrincipale::setTestoStrumento(const QString& strumento, const QString& testo)
{
    QAction* s = actbar->Strumento(strumento);
    if (!s)
        return;
    // the server's light shows its state as its tooltip
    if (strumento == tStatoServer)
        s->setToolTip(testo);
    else
        s->setText(testo);
    actbar->tbStato()->update();
}

void frmPrincipale::setImmagineStrumento(const QString& strumento, const QImage& immagine)
{
    if (QAction* s = actbar->Strumento(strumento))
        s->setIcon(QPixmap::fromImage(immagine));
    actbar->tbStato()->update();
}

QString frmPrincipale::Etichetta(const QString& etichetta) const
{
    const QLabel* l = Controllo<QLabel>(etichetta);
    return l ? l->text() : QString();
}

// Monitor() is called before the search, so that the monitor's labels can be found.
void frmPrincipale::setEtichetta(const QString& etichetta, const QString& testo, bool ridisegna)
{
    Monitor();
    QLabel* l = Controllo<QLabel>(etichetta);
    if (!l)
        return;
    // Plain text keeps Qt from reading markup in the message: a "<b>" is shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setText(testo);
    // repaint() draws at once, so the text appears even if the caller goes on working without
    // returning to the event loop.
    if (ridisegna)
        l->repaint();
}

// Limits and value are rounded to the nearest whole number: 0, 99.6 and 49.5 give a range of 0 to
// 100 and a value of 50. The range is set first, because QProgressBar ignores a value outside its
// current range.
void frmPrincipale::setBarra(const QString& barra, float minimo, float massimo, float valore, bool ridisegna)
{
    Monitor();
    QProgressBar* b = Controllo<QProgressBar>(barra);
    if (!b)
        return;
    // the bars count in whole steps
    b->setRange(int(std::lround(minimo)), int(std::lround(massimo)));
    b->setValue(int(std::lround(valore)));
    if (ridisegna)
        b->repaint();
}

void frmPrincipale::Ridisegna(const QString& controllo)
{
    if (QWidget* w = Controllo<QWidget>(controllo))
        w->repaint();
}

// With no current window, or one that is not a FinestraLista, the cast gives null and nothing
// happens.
void frmPrincipale::AggiornaListaDocumenti()
{
    // its failures reach the caller, which reports them
    if (auto* lista = dynamic_cast<FinestraLista*>(frmFinestraCorrente.data()))
        lista->AggiornaListaDocumenti();
}

void frmPrincipale::setSplitterAbilitato(bool valore)
{
    SplitterMDI->setEnabled(valore);
}

void frmPrincipale::setFinestreDocumentoAbilitate(bool valore)
{
    const auto finestre = QApplication::topLevelWidgets();
    for (QWidget* finestra : finestre)
        if (qobject_cast<frmDocumento*>(finestra))
            finestra->setEnabled(valore);
}
