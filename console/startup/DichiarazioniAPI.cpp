/*
 * Window and child-process helpers built on Qt and waitpid. Refusing the close button takes two
 * things at once: window flags that drop the button, and an event filter attached to the window,
 * whose presence is the only record that closing is blocked. Flag changes for the close button and
 * for staying on top share one routine, which hides nothing for longer than the change needs.
 */
#include "console/startup/DichiarazioniAPI.h"

#include "common/VelmoraError.h"
#include "console/startup/GestioneErrori.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>

namespace {

const QString modulo = QStringLiteral("DichiarazioniAPI");
// BloccoChiusura declares no Q_OBJECT, so findChild sees it as a plain QObject; this name is what
// tells it from the window's other direct children.
const char* const nomeBlocco = "BloccoChiusura";

// Refuses the window system's close requests to its window while it lives.
class BloccoChiusura : public QObject {
public:
    explicit BloccoChiusura(QWidget* finestra) : QObject(finestra)
    {
        setObjectName(QLatin1String(nomeBlocco));
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // A close() call from the program sends an event that is not spontaneous, so it passes
        // through.
        if (evento->type() == QEvent::Close && evento->spontaneous() && oggetto == parent()) {
            evento->ignore();
            return true;
        }
        return false;
    }
};

// Changes the window's flags; a shown window is shown again, since a change of flags hides it.
void CambiaBandiere(QWidget* finestra, Qt::WindowFlags bandiere)
{
    if (finestra->windowFlags() == bandiere)
        return;
    // Both are read before the flags change, because setWindowFlags hides the window.
    const bool visibile = finestra->isVisible();
    const QRect posizione = finestra->geometry();
    finestra->setWindowFlags(bandiere);
    if (visibile) {
        finestra->setGeometry(posizione);
        finestra->show();
    }
}

} // namespace

qint16 EnableCloseButton(QWidget* hWnd, bool Enable)
{
    if (!hWnd)
        return -1;
    QWidget* finestra = hWnd->window();
    auto* blocco = finestra->findChild<BloccoChiusura*>(QLatin1String(nomeBlocco), Qt::FindDirectChildrenOnly);
    // Nothing to do when the state already matches: enabling with no filter (true == true), or
    // disabling with one present (false == false). This keeps a window from getting two filters.
    if (Enable == !blocco)
        return 0;
    Qt::WindowFlags bandiere = finestra->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Enable) {
        // Destroying the filter also removes it from the window.
        delete blocco;
        bandiere |= Qt::WindowCloseButtonHint;
    } else {
        new BloccoChiusura(finestra);
        bandiere &= ~Qt::WindowCloseButtonHint;
    }
    CambiaBandiere(finestra, bandiere);
    return 0;
}

void FinestraInPrimoPiano(QWidget* objectForm, bool blnPrimoPiano)
{
    if (!objectForm)
        return;
    objectForm->setAttribute(Qt::WA_ShowWithoutActivating, true);
    Qt::WindowFlags bandiere = objectForm->windowFlags();
    bandiere.setFlag(Qt::WindowStaysOnTopHint, blnPrimoPiano);
    CambiaBandiere(objectForm, bandiere);
    // CambiaBandiere shows only a window that was visible, so a hidden one is shown here, while
    // the no-activation attribute is still set.
    objectForm->show();
    objectForm->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

qint32 AttendiApplicazione(qint64 idProg, bool WaitDead)
{
    try {
        int stato = 0;
        for (;;) {
            // With WNOHANG the result is 0 while the child runs, which leads to the event handling
            // below.
            const pid_t r = ::waitpid(static_cast<pid_t>(idProg), &stato, WaitDead ? 0 : WNOHANG);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                GeneraErrore(errno, modulo, QString::fromLocal8Bit(std::strerror(errno)));
            if (r > 0)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        if (WIFEXITED(stato))
            return WEXITSTATUS(stato);
        // A child ended by a signal gives 128 plus its number: signal 9 gives 137.
        return WIFSIGNALED(stato) ? 128 + WTERMSIG(stato) : 0;
    } catch (const std::exception& errore) {
        GestioneErrori::Segnala(modulo, QStringLiteral("AttendiApplicazione"), GestioneErrori::Descrizione(errore));
        return 0;
    }
}

QString GetLocalComputerName()
{
    return QSysInfo::machineHostName();
}
