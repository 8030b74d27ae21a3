// The main window and the tray: reduced, the engine and the FTP client run; restored, they are paused behind
// the timed question.
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "components/log/ObjLogs.h"
#include "components/sysinfo/objInfoSystem.h"
#include "console/mainwindow/Immagini.h"
#include "console/mainwindow/frmMessaggioATempo.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/Operatore.h"
#include "engine/server/ObjVelmora.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

// Sends the window to the tray and sets the engine, the FTP client and the FTP server going.
// Refusals come before any state changes, so a refused call leaves the window and the pause as
// they were.
void frmPrincipale::RiduciAIconaVl()
{
    if (m_inChiusura)
        return;
    const std::pair<bool (*)(), const char*> aperti[] = {
        {DocumentiAperti, "Prima di riavviare il server è necessario chiudere tutti i documenti"},
        {RapportiTrasmissioniFaxAperti,
         "Prima di riavviare il server è necessario chiudere tutti i rapporti di trasmissioni fax"},
        {RapportiTrasmissioniEmailAperti,
         "Prima di riavviare il server è necessario chiudere tutti i rapporti di trasmissioni email"},
    };
    // The table order is the order of refusal: the first kind of open window gives the one message
    // shown. With a document and an email report both open, the operator reads about the
    // documents.
    for (const auto& [aperto, messaggio] : aperti) {
        if (aperto()) {
            Operatore::Chiedi({QStringLiteral("Velmora 5"), QString::fromUtf8(messaggio), QMessageBox::Information});
            return;
        }
    }
    if (m_infoSistema->Inizializzato())
        m_infoSistema->setTimerEnabled(false);
    m_animazione.start();
    // From here on changeEvent() takes a visible, un-minimised window as a request to restore.
    m_inTray = true;
    showMinimized();
    // without a tray on the desktop the window stays minimised, and un-minimising it asks the restore
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    if (mobjVelmora && mobjVelmora->ServerInizializzato())
        mobjVelmora->setServerInPausa(false);
    if (mobjFTPClientServer && mobjFTPClientServer->ServerInizializzato())
        mobjFTPClientServer->setServerInPausa(false);
    if (mobjFTPServer && mobjFTPServer->ServerInizializzato())
        mobjFTPServer->setStatus(fssStart);
    actbar->Strumento(QStringLiteral("tPausaServer"))->setChecked(false);
}

void frmPrincipale::AniTray_DblClick()
{
    if (m_inTray && !m_timerRipristinaVl && !m_timerPopUpAniTray)
        ArmaRipristino();
}

void frmPrincipale::AniTray_Context()
{
    if (!m_inTray || m_timerRipristinaVl || m_timerPopUpAniTray)
        return;
    // The flag covers the gap until the next turn of the event loop, so a second click in that gap
    // doesn't queue another menu and a double click doesn't arm a restore.
    m_timerPopUpAniTray = true;
    QTimer::singleShot(0, this, [this] {
        m_timerPopUpAniTray = false;
        actbar->Menu(QStringLiteral("tmSysTray"))->popup(QCursor::pos());
    });
}

void frmPrincipale::ArmaRipristino()
{
    if (m_timerRipristinaVl)
        return;
    m_timerRipristinaVl = true;
    // The flag falls only when RipristinaVl() returns, which can be as long as the timed question
    // stays open. Requests in the meantime are dropped, not queued.
    QTimer::singleShot(0, this, [this] {
        RipristinaVl();
        m_timerRipristinaVl = false;
    });
}

void frmPrincipale::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::WindowStateChange && m_inTray && !isMinimized() && isVisible())
        ArmaRipristino();
}

QString frmPrincipale::DomandaATempo(const QString& info, const QString& ok, const QString& annulla)
{
    // one timed question at a time: a second one waits for the first to close
    while (m_domandaAperta) {
        // DomandaChiusa wakes all the waiting calls, so each goes back to the while test: the
        // first to run raises the flag again and the others wait another turn.
        QEventLoop attesa;
        connect(this, &frmPrincipale::DomandaChiusa, &attesa, &QEventLoop::quit);
        attesa.exec();
    }
    m_domandaAperta = true;
    QString risposta;
    {
        // The inner block destroys the question window before the flag falls and the signal goes
        // out, so two are never alive together.
        frmMessaggioATempo domanda(m_orologioDomande);
        // Empty info keeps the window's own texts; ok and annulla are then ignored.
        if (!info.isEmpty()) {
            domanda.lblInfo->setText(info);
            domanda.cmdOk->setText(ok);
            domanda.cmdAnnulla->setText(annulla);
        }
        QEventLoop attesa;
        connect(&domanda, &frmMessaggioATempo::Risposta, &attesa, &QEventLoop::quit);
        domanda.VisualizzaFinestra();
        // An answer given while the window was being shown has already fired Risposta. Quitting a
        // loop not yet running does nothing, so exec() would wait for a signal that had passed.
        if (domanda.Tag().isEmpty())
            attesa.exec();
        risposta = domanda.Tag();
    }
    m_domandaAperta = false;
    emit DomandaChiusa();
    return risposta;
}

void frmPrincipale::RipristinaVl()
{
    if (m_inChiusura || m_ripristinoInCorso)
        return;
    m_ripristinoInCorso = true;
    // m_inTray falls before showNormal(), otherwise changeEvent() could see the window
    // un-minimised and ask for another restore.
    const auto mostra = [this] {
        m_inTray = false;
        showNormal();
        raise();
        repaint();
    };
    if (m_infoSistema->Inizializzato())
        m_infoSistema->setTimerEnabled(true);
    m_animazione.stop();
    AniTray->setIcon(Immagini::Tray(false));
    ObjVelmora* v = mobjctVelmora;
    if (mobjctFTPClientServer->ServerInizializzato())
        mobjctFTPClientServer->setServerInPausa(true);
    if (v->ServerInizializzato())
        v->setServerInPausa(true);
    const bool occupato = v->ServerOccupato() || v->ServerOccupatoPerCicloInterno()
        || mobjctFTPClientServer->Status() == ftpcssBusy;
    // A busy engine or client isn't held up for a question: the window shows at once and the pause
    // is taken back.
    if (occupato) {
        StatoServer(202, QStringLiteral("Occupato"));
        mostra();
        if (mobjctFTPClientServer->ServerInizializzato())
            mobjctFTPClientServer->setServerInPausa(false);
        if (v->ServerInizializzato())
            v->setServerInPausa(false);
    } else {
        try {
            // Only the exact answer Si keeps the pause; any other text, an empty one included,
            // sets both going again.
            if (DomandaATempo() == QLatin1String("Si")) {
                StatoServer(203, QStringLiteral("In pausa"));
                Log(QStringLiteral("Server in pausa"), lgmInformazione);
            } else {
                if (v->ServerInizializzato())
                    v->setServerInPausa(false);
                if (mobjctFTPClientServer->ServerInizializzato())
                    mobjctFTPClientServer->setServerInPausa(false);
                StatoServer(202, QStringLiteral("Libero"));
            }
            SplitterMDI->setEnabled(true);
            mostra();
        } catch (const std::exception&) {
            Log(QStringLiteral("******** Errore ripristina server Inizio"), lgmErrore);
            for (QWidget* finestra : QApplication::topLevelWidgets())
                if (!finestra->objectName().isEmpty())
                    Log(QStringLiteral("Form aperto: '") + finestra->objectName() + QStringLiteral("'"), lgmErrore);
            Log(QStringLiteral("******** Errore ripristina server Fine"), lgmErrore);
            // Without this reset every later restore would be refused at the top.
            m_ripristinoInCorso = false;
            return;
        }
    }
    // Read from the engine itself, so the mark fits whichever way was taken above.
    actbar->Strumento(QStringLiteral("tPausaServer"))->setChecked(v->ServerInPausa());
    m_ripristinoInCorso = false;
}
