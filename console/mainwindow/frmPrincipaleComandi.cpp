// The main window's command dispatcher: every tool of the command bar, from whichever band.
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/CollegamentoMotore.h"
#include "console/mainwindow/ListeConsole.h"
#include "console/mainwindow/frmInformazioni.h"
#include "console/options/frmOpzioni.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/Operatore.h"
#include "console/viewers/frmStoricoDocumenti.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"

#include <QApplication>
#include <QSet>

namespace {

const QString modulo = QStringLiteral("frmPrincipale");

// Tools that come in pairs, one name ending in 32 and one in 16. Annullamento cuts the last two
// characters, so a name added here must keep that form and have its twin in the bar.
const QSet<QString> tabella1 = {
    QStringLiteral("tAnnullaFaxModem32"), QStringLiteral("tAnnullaFaxModem16"), QStringLiteral("tAnnullaEmail32"),
    QStringLiteral("tAnnullaEmail16"),    QStringLiteral("tAnnullaStampa32"),   QStringLiteral("tAnnullaStampa16"),
    QStringLiteral("tAnnullaPDF32"),      QStringLiteral("tAnnullaPDF16"),      QStringLiteral("tNovendo32"),
    QStringLiteral("tNovendo16")};
// Tools that switch a pane on or off through Transizione. The same five names stand in the table
// of TransitionPrincipaleMDI_TransitionPrepare, so a new pane has to be added in both places.
const QSet<QString> pannelli = {QStringLiteral("tMonitor"), QStringLiteral("tCartellaStampanti"),
                                QStringLiteral("tLogVelmora"), QStringLiteral("tLogVelcore"),
                                QStringLiteral("tLogTravasio")};
// ServizioMotore has a branch for the first three and takes every other name as the notification
// service. A name added here needs a branch of its own there.
const QSet<QString> serviziMotore = {QStringLiteral("tServizioFaxModem"), QStringLiteral("tServizioStampe"),
                                     QStringLiteral("tServizioEmail"), QStringLiteral("tServizioNotifica")};

// Returns void, so a caller can refuse and leave in one statement with "return Messaggio(...)".
void Messaggio(const QString& testo)
{
    Operatore::Chiedi({QStringLiteral("Velmora 5"), QString(testo), QMessageBox::Information, QMessageBox::Ok});
}

// Writes the monitor's label while the monitor pane is shown.
void SulMonitor(QAction* monitor, QLabel* (Velmora::frmMonitor::*etichetta), const QString& testo)
{
    // The label comes as a pointer to a member of the monitor, so one helper serves all the
    // services. With the pane unmarked the text is dropped, not kept for later.
    if (monitor->isChecked())
        (frmPrincipale::Istanza()->Monitor()->*etichetta)->setText(testo);
}

} // namespace

// Dispatches by the tool's object name in two rounds. The first covers the cancel marks, the
// restore, the closing, the panes and the FTP services, and runs whatever the server is doing. The
// second is reached only when ServerOccupato() is false.
void frmPrincipale::actbarMDI_ToolClick(QAction* Tool)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString nome = Tool->objectName();
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("actbarMDI_ToolClick"), {[&] {
        if (tabella1.contains(nome))
            Annullamento(Tool);
        else if (nome == QLatin1String("tRipristina"))
            ArmaRipristino();
        else if (nome == QLatin1String("tChiudiApplicazione"))
            AttivaTimerShutdown(QStringLiteral("Chiedi Conferma"));
        else if (pannelli.contains(nome))
            Transizione(Tool);
        else if (nome == QLatin1String("tServizioFTPClient"))
            ServizioFTPClient(Tool);
        else if (nome == QLatin1String("tServizioFTPServer"))
            ServizioFTPServer(Tool);
        // This return leaves only the lambda: the repaint, the log refresh and the pointer's
        // restore below still take place.
        if (mobjctVelmora->ServerOccupato())
            return;
        // An empty name means the tool does not open a list window, and the chain goes on to the
        // other commands.
        const QString lista = ListeConsole::FormDi(nome);
        if (nome == QLatin1String("tAggiungiStampante"))
            Mostra_AggiungiStampante();
        else if (!lista.isEmpty()) {
            // A click on the list already shown does nothing. Mostra_Lista makes the same test
            // again, because the transition runs later and the current window may have changed by
            // then.
            if (!frmFinestraCorrente || frmFinestraCorrente->objectName() != lista)
                Transizione(Tool);
        } else if (nome == QLatin1String("tPausaServer"))
            InterruttorePausa();
        else if (nome == QLatin1String("tRiduciIcona"))
            RiduciAIconaVl();
        else if (nome == QLatin1String("tInformazioniSu"))
            FinestraInPausa([this] {
                frmInformazioni informazioni(this);
                informazioni.exec();
            });
        else if (nome == QLatin1String("tOpzioni"))
            FinestraInPausa([this] {
                frmOpzioni opzioni(this);
                opzioni.exec();
            });
        else if (serviziMotore.contains(nome))
            ServizioMotore(Tool);
        else if (nome == QLatin1String("tStampaCedolinoPeriodicoFaxModem"))
            StampaCedolinoPeriodicoFaxModem();
        else if (nome == QLatin1String("tStampaInformazioniStampanti"))
            StampaInformazioniStampanti();
        else if (nome == QLatin1String("tImpostaStampante"))
            ImpostaStampante();
        else if (nome == QLatin1String("tStoricoDocumentiFax") || nome == QLatin1String("tStoricoDocumentiEmail"))
            Storico(Tool);
    }});
    update();
    AggiornaFinestreLog();
    // Pairs with the setOverrideCursor at the top. Qt keeps override pointers on a stack, so a
    // handler that removes the wait pointer has to put it back before returning here.
    QGuiApplication::restoreOverrideCursor();
}

// Only sets marks, never clears them, so a second click leaves both twins marked. For
// tAnnullaEmail16 the root is tAnnullaEmail, and tAnnullaEmail32 is the one tested.
void frmPrincipale::Annullamento(QAction* Tool)
{
    // the twin ending in 32 decides for both, and both are marked together
    const QString radice = Tool->objectName().chopped(2);
    QAction* grande = actbar->Strumento(radice + QStringLiteral("32"));
    // With the 32 twin disabled neither is marked, even if the click came from the 16 one.
    if (!grande->isEnabled())
        return;
    grande->setChecked(true);
    actbar->Strumento(radice + QStringLiteral("16"))->setChecked(true);
}

// With a host set, the tool's mark is flipped and the service follows it. Without one, both are
// forced off whatever their state, and the monitor tells why. Switching off normally writes
// nothing on the monitor.
void frmPrincipale::ServizioFTPClient(QAction* Tool)
{
    QAction* monitor = actbar->Strumento(QStringLiteral("tMonitor"));
    if (!udtSettaggi.FTPHost.isEmpty()) {
        Tool->setChecked(!Tool->isChecked());
        mobjFTPClientServer->setServizioFTPAttivo(Tool->isChecked());
        if (Tool->isChecked())
            SulMonitor(monitor, &Velmora::frmMonitor::lblInfoFTP, QStringLiteral("Servizio FTP client attivato"));
        return;
    }
    Tool->setChecked(false);
    mobjFTPClientServer->setServizioFTPAttivo(false);
    SulMonitor(monitor, &Velmora::frmMonitor::lblInfoFTP,
               QStringLiteral("Servizio FTP client disattivato. Indirizzo 'Host' non impostato"));
}

// ImpostazioneServerFtpMancante gives a null pointer when the settings are complete, otherwise the
// text to show on the monitor. A missing setting turns the service off even if it was running;
// with all of them present, the click flips the mark and the service follows.
void frmPrincipale::ServizioFTPServer(QAction* Tool)
{
    QAction* monitor = actbar->Strumento(QStringLiteral("tMonitor"));
    // a stored password is one that is there: its clear text is never read
    if (const char* mancante = ImpostazioneServerFtpMancante(udtSettaggi)) {
        Tool->setChecked(false);
        mobjFTPServer->setServizioFTPServerAttivo(false);
        SulMonitor(monitor, &Velmora::frmMonitor::lblInfoFTP, QString::fromUtf8(mancante));
        return;
    }
    Tool->setChecked(!Tool->isChecked());
    mobjFTPServer->setServizioFTPServerAttivo(Tool->isChecked());
    if (Tool->isChecked())
        SulMonitor(monitor, &Velmora::frmMonitor::lblInfoFTP, QStringLiteral("Servizio FTP server attivato"));
}

// One routine for the four engine services: the name picks a reader, a writer, a label and a text,
// and the steps below are common to all. Here the engine's own state is flipped, not the tool's
// mark as with the FTP services.
void frmPrincipale::ServizioMotore(QAction* Tool)
{
    // What sets one service apart from another. The functions hold the engine's pointer and are
    // used only within this call.
    struct Servizio {
        std::function<bool()> leggi;
        std::function<void(bool)> scrivi;
        QLabel* Velmora::frmMonitor::*etichetta;
        const char* attivato;
    };
    ObjVelmora* v = mobjctVelmora;
    const QString nome = Tool->objectName();
    Servizio s;
    if (nome == QLatin1String("tServizioFaxModem"))
        s = {[v] { return v->ProprietaFax()->ServizioFaxModemAttivo(); },
             [v](bool b) { v->ProprietaFax()->setServizioFaxModemAttivo(b); }, &Velmora::frmMonitor::lblInfoFax,
             "Servizio fax attivato"};
    else if (nome == QLatin1String("tServizioStampe"))
        s = {[v] { return v->ProprietaStampa()->ServizioStampaAttivo(); },
             [v](bool b) { v->ProprietaStampa()->setServizioStampaAttivo(b); }, &Velmora::frmMonitor::lblInfoStampa,
             "Servizio stampe attivato"};
    else if (nome == QLatin1String("tServizioEmail"))
        s = {[v] { return v->ProprietaEmail()->ServizioEmailAttivo(); },
             [v](bool b) { v->ProprietaEmail()->setServizioEmailAttivo(b); }, &Velmora::frmMonitor::lblInfoEmail,
             "Servizio email attivato"};
    else
        s = {[v] { return v->ProprietaNotifica()->ServizioNotificaAttivo(); },
             [v](bool b) { v->ProprietaNotifica()->setServizioNotificaAttivo(b); },
             &Velmora::frmMonitor::lblInfoNotifica, "Servizio notifica attivato"};
    // The state is written, then read back for the mark. If the service was off and the engine
    // does not take the change, the reader still gives false: the tool stays unmarked and no
    // "attivato" text appears.
    s.scrivi(!s.leggi());
    Tool->setChecked(s.leggi());
    if (s.leggi())
        SulMonitor(actbar->Strumento(QStringLiteral("tMonitor")), s.etichetta, QString::fromUtf8(s.attivato));
    // Any click on the fax service, on or off, clears the time kept for its restart after an
    // error. The engine link may not exist yet, hence the test.
    if (nome == QLatin1String("tServizioFaxModem") && m_collegamento)
        m_collegamento->Stato().dtmOraRiavvioServizioFaxPerErrore = NullDate();
}

// Flips the pause, but only with no document, transmission report or history window open. The
// tests apply in both directions, to entering the pause as well as to leaving it, and the first
// that fails gives its message and changes nothing.
void frmPrincipale::InterruttorePausa()
{
    if (DocumentiAperti())
        return Messaggio(QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i documenti"));
    if (RapportiTrasmissioniFaxAperti())
        return Messaggio(
            QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i rapporti di trasmissioni fax"));
    if (RapportiTrasmissioniEmailAperti())
        return Messaggio(
            QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i rapporti di trasmissioni email"));
    // The history windows are judged by the marks on their tools, which Storico sets when it opens
    // one.
    if (actbar->Strumento(QStringLiteral("tStoricoDocumentiFax"))->isChecked()
        || actbar->Strumento(QStringLiteral("tStoricoDocumentiEmail"))->isChecked())
        return Messaggio(QStringLiteral(
            "Prima di riavviare il server è necessario chiudere la finestra dello storico dei documenti"));
    ObjVelmora* v = mobjctVelmora;
    // The engine changes first. The FTP client, the FTP server, the tool's mark and the status
    // then follow what ServerInPausa() reports, not the value that was asked for.
    v->setServerInPausa(!v->ServerInPausa());
    if (mobjFTPClientServer)
        mobjFTPClientServer->setServerInPausa(v->ServerInPausa());
    if (mobjFTPServer)
        mobjFTPServer->setStatus(v->ServerInPausa() ? fssPause : fssStart);
    actbar->Strumento(QStringLiteral("tPausaServer"))->setChecked(v->ServerInPausa());
    if (v->ServerInPausa()) {
        Log(QStringLiteral("Server in pausa"), lgmInformazione);
        StatoServer(203, QStringLiteral("In pausa"));
    } else {
        StatoServer(202, QStringLiteral("Libero"));
        Log(QStringLiteral("Server attivato"), lgmInformazione);
    }
}

// Runs a modal window with the engine paused and afterwards puts back the state found at the
// start: an engine already in pause stays in pause, a running one resumes. The caller must hold a
// wait pointer, as this removes it first.
void frmPrincipale::FinestraInPausa(const std::function<void()>& mostra)
{
    // the window is shown with the default pointer; the click's frame restores its own
    QGuiApplication::restoreOverrideCursor();
    ObjVelmora* v = mobjctVelmora;
    const bool OldStatoServer = v->ServerInPausa();
    v->setServerInPausa(true);
    if (mobjFTPClientServer)
        mobjFTPClientServer->setServerInPausa(true);
    // the engine's former pause comes back on every exit, to the FTP client as well
    struct Ripristino {
        ObjVelmora* v;
        bool stato;
        ~Ripristino()
        {
            // If the engine is no longer initialized once the window has closed, its pause is not
            // touched.
            if (!v->ServerInizializzato())
                return;
            v->setServerInPausa(stato);
            if (mobjFTPClientServer)
                mobjFTPClientServer->setServerInPausa(stato);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } ripristino{v, OldStatoServer};
    // The guard is built before this call, so its destructor runs both when the window closes and
    // when an exception leaves it.
    mostra();
}

// Opens a history window and leaves the engine in pause: unlike FinestraInPausa, nothing is put
// back when this returns. The pause is lifted through InterruttorePausa, which refuses while a
// history tool is marked.
void frmPrincipale::Storico(QAction* Tool)
{
    ObjVelmora* v = mobjctVelmora;
    v->setServerInPausa(true);
    // The pause is read back, and without it the window does not open and no mark changes.
    if (!v->ServerInPausa())
        return;
    if (mobjFTPClientServer)
        mobjFTPClientServer->setServerInPausa(true);
    actbar->Strumento(QStringLiteral("tPausaServer"))->setChecked(true);
    Log(QStringLiteral("Server in pausa"), lgmInformazione);
    actbar->setStatoServer(203, QStringLiteral("In pausa"));
    Tool->setChecked(true);
    const bool fax = Tool->objectName() == QLatin1String("tStoricoDocumentiFax");
    // one window of each kind for the whole run: it keeps the operator's choices from one opening to the next
    QPointer<frmStoricoDocumenti>& finestra = fax ? m_storicoFax : m_storicoEmail;
    // The reference stands for the fax or the email member, so the assignment below stores the
    // window there. A QPointer turns null when its window is destroyed, and the next click then
    // makes a new one.
    if (!finestra) {
        if (fax)
            finestra = new frmStoricoDocumentiFax(Tool);
        else
            finestra = new frmStoricoDocumentiEmail(Tool);
    }
    // The data is loaded only when the window is about to appear. A click while it is already open
    // just brings it to the front, without reloading it under the operator.
    if (!finestra->isVisible())
        finestra->Form_Load();
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}
