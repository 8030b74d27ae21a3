// The main window's panes and list windows: the splitter rebuilt in the canonical order, the list window of
// "PannelloForm", the transition that makes every change the tools ask for.
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/log/ObjLogs.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "console/lists/frmListaDocumenti.h"
#include "console/mainwindow/ListeConsole.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/Operatore.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"

#include <QProcess>
#include <QStandardPaths>
#include <map>

namespace {

const QString modulo = QStringLiteral("frmPrincipale");
// The pane that holds the current list window. Pannelli detaches its window but never removes the
// pane itself.
const QString pannelloForm = QStringLiteral("PannelloForm");

// The secondary panes in their canonical order, with the tool that marks each.
const std::pair<const char*, const char*> canonici[] = {{"LogVelmora", "tLogVelmora"},
                                                        {"LogVelcore", "tLogVelcore"},
                                                        {"LogPortalba", "tLogTravasio"},
                                                        {"InfoStampanti", "tCartellaStampanti"},
                                                        {"Monitor", "tMonitor"}};

// Null until the engine exists and is initialized, so both helpers below can be called at any
// time.
ObjInfoStampanti* InfoStampanti()
{
    return mobjVelmora && mobjVelmora->ServerInizializzato() ? mobjVelmora->ProprietaStampa()->ObjectInfoStampanti()
                                                             : nullptr;
}

// The owner's hide call for a pane's window made for the splitter.
void Nascondi(const QString& pannello)
{
    if (pannello == QLatin1String("LogVelmora") && mobjLog)
        mobjLog->NascondiFinestraLog(true);
    else if (pannello == QLatin1String("LogVelcore") && mobjVelmora)
        mobjVelmora->NascondiLog(true);
    else if (pannello == QLatin1String("LogPortalba") && mobjFTPClientServer)
        mobjFTPClientServer->NascondiLog(true);
    else if (pannello == QLatin1String("InfoStampanti"))
        if (ObjInfoStampanti* info = InfoStampanti())
            info->NascondiFinestraStampanti(true);
}

// The owner's show call: the window made for the pane, not shown yet; nullptr when the owner gives none.
QWidget* Finestra(const QString& pannello)
{
    // Any name other than the three logs is taken as the printers' pane. The monitor belongs to
    // the main window and must be handled by the caller before coming here.
    if (pannello == QLatin1String("LogVelmora"))
        return mobjLog ? mobjLog->VisualizzaFinestraLog(false, true) : nullptr;
    if (pannello == QLatin1String("LogVelcore"))
        return mobjVelmora ? mobjVelmora->VisualizzaLog(false, true) : nullptr;
    if (pannello == QLatin1String("LogPortalba"))
        return mobjFTPClientServer ? mobjFTPClientServer->VisualizzaLog(false, true) : nullptr;
    ObjInfoStampanti* info = InfoStampanti();
    return info ? info->VisualizzaFinestraStampanti(false, true) : nullptr;
}

} // namespace

// Shows or hides one pane by rebuilding the whole splitter. The open panes are noted and removed,
// the requested one is set on or off, then all are divided again in the canonical order and given
// their windows. This way the order on screen does not depend on the order in which the operator
// opened them.
void frmPrincipale::Pannelli(const QString& proprio, bool blnMostraFinestra)
{
    if (frmFinestraCorrente)
        frmFinestraCorrente->hide();
    SplitterMDI->Stacca(pannelloForm);

    // The panes to have after the rebuild. A name never entered reads as false through operator[].
    std::map<QString, bool> aperti;
    for (const char* nome : {"Monitor", "InfoStampanti", "LogVelmora", "LogVelcore", "LogPortalba"}) {
        const QString pannello = QString::fromLatin1(nome);
        if (!SplitterMDI->Esiste(pannello))
            continue;
        aperti[pannello] = true;
        // A failure while hiding one window is reported, and the loop goes on: the pane is still
        // removed, so the rebuild does not start from a half-emptied splitter.
        try {
            if (pannello == QLatin1String("Monitor")) {
                if (m_monitor)
                    m_monitor->hide();
            } else {
                Nascondi(pannello);
            }
        } catch (const std::exception& errore) {
            GestioneErrori::Segnala(modulo, QStringLiteral("Visualizza") + proprio, GestioneErrori::Descrizione(errore));
        }
        SplitterMDI->Stacca(pannello);
        SplitterMDI->Rimuovi(pannello);
    }
    // The monitor has no outside owner, so switching it off destroys its window here. When it is
    // only being rearranged for another pane, it was just hidden above and is used again.
    if (proprio == QLatin1String("Monitor")) {
        if (blnMostraFinestra)
            Monitor();
        else
            delete m_monitor.data();
    }
    // The request overrides what the loop found. With Monitor open and LogVelcore asked for, both
    // are true and come back as LogVelcore, then Monitor; with Monitor switched off, its true
    // becomes false.
    aperti[proprio] = blnMostraFinestra;

    for (const auto& [nome, strumento] : canonici) {
        const QString pannello = QString::fromLatin1(nome);
        // Each pane is split off the last one present, so the order of the canonical table becomes
        // the order in the splitter.
        if (aperti[pannello])
            SplitterMDI->Dividi(SplitterMDI->NomePannello(SplitterMDI->Count() - 1), 1, pannello);
    }
    // The list window goes back into its pane once the divisions are made, before the secondary
    // windows are attached.
    if (frmFinestraCorrente) {
        SplitterMDI->Attacca(pannelloForm, frmFinestraCorrente);
        frmFinestraCorrente->show();
    }
    // A second pass, after every pane exists, asks the owners for their windows.
    for (const auto& [nome, strumento] : canonici) {
        const QString pannello = QString::fromLatin1(nome);
        if (!aperti[pannello])
            continue;
        QWidget* finestra = nullptr;
        try {
            finestra = pannello == QLatin1String("Monitor") ? Monitor() : Finestra(pannello);
        } catch (const std::exception& errore) {
            GestioneErrori::Segnala(modulo, QStringLiteral("Visualizza") + proprio, GestioneErrori::Descrizione(errore));
        }
        // An exception above leaves the pointer null, so a failed call and an owner without a
        // window end the same way, and the remaining panes are still filled.
        if (!finestra) {
            // a pane whose component gives no window is left out, its tool unmarked
            SplitterMDI->Rimuovi(pannello);
            actbar->Strumento(QString::fromLatin1(strumento))->setChecked(false);
            Log(QStringLiteral("Visualizza%1> Nessuna finestra per il pannello '%1': pannello non mostrato").arg(pannello),
                lgmAvviso);
            continue;
        }
        SplitterMDI->Attacca(pannello, finestra);
        finestra->show();
    }
}

// The five Visualizza routines share this signature so that the transition's table can hold
// pointers to them.
void frmPrincipale::VisualizzaLogVelmora(bool blnMostraFinestra)
{
    Pannelli(QStringLiteral("LogVelmora"), blnMostraFinestra);
}

void frmPrincipale::VisualizzaLogVelcore(bool blnMostraFinestra)
{
    Pannelli(QStringLiteral("LogVelcore"), blnMostraFinestra);
}

void frmPrincipale::VisualizzaLogPortalba(bool blnMostraFinestra)
{
    Pannelli(QStringLiteral("LogPortalba"), blnMostraFinestra);
}

void frmPrincipale::VisualizzaInfoStampanti(bool blnMostraFinestra)
{
    Pannelli(QStringLiteral("InfoStampanti"), blnMostraFinestra);
}

void frmPrincipale::VisualizzaMonitor(bool blnMostraFinestra)
{
    Pannelli(QStringLiteral("Monitor"), blnMostraFinestra);
}

// Refreshes only the logs whose pane is in the splitter, and only if their owner exists.
void frmPrincipale::AggiornaFinestreLog()
{
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("AggiornaFinestreLog"), {[this] {
        if (SplitterMDI->Esiste(QStringLiteral("LogVelcore")) && mobjVelmora)
            mobjVelmora->RefreshLog();
        if (SplitterMDI->Esiste(QStringLiteral("LogVelmora")) && mobjLog)
            mobjLog->RefreshLog();
    }});
}

// Replaces the list window with the one named. An unknown name, or the window already current,
// changes nothing.
void frmPrincipale::Mostra_Lista(const QString& nomeForm)
{
    const ListeConsole::Lista* lista = ListeConsole::DaForm(nomeForm);
    if (!lista)
        return;
    // A QPointer, so that if the earlier window is destroyed in the meantime the delete at the end
    // receives null, which is harmless.
    QPointer<QWidget> precedente = frmFinestraCorrente;
    if (precedente) {
        if (precedente->objectName() == nomeForm)
            return;
        // The earlier window is only hidden for now and is destroyed once the new one has taken
        // its place.
        precedente->hide();
    }
    const QString caption = QString::fromUtf8(lista->caption);
    QWidget* finestra =
        new frmListaDocumenti(nomeForm, caption, *lista->descrittore, {*mobjctVelmora, mobjctLog, udtSettaggi});
    SplitterMDI->Attacca(pannelloForm, finestra);
    finestra->show();
    // the pane's window changes before the earlier one is let go: no event finds it gone
    frmFinestraCorrente = finestra;
    delete precedente.data();
}

// Defers the change to the event loop, so panes and windows are not rebuilt inside the click that
// asked for it. The timer is tied to this window and is dropped with it, and the QPointer covers a
// tool destroyed before its turn.
void frmPrincipale::Transizione(QAction* Tool)
{
    QTimer::singleShot(0, this, [this, strumento = QPointer<QAction>(Tool)] {
        if (strumento)
            TransitionPrincipaleMDI_TransitionPrepare(strumento);
    });
}

// Tries the pane tools first, then the list tools. A name found in neither does nothing.
void frmPrincipale::TransitionPrincipaleMDI_TransitionPrepare(QAction* Tool)
{
    const QString nome = Tool->objectName();
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("TransitionPrincipaleMDI_TransitionPrepare"), {[&] {
        const std::pair<const char*, void (frmPrincipale::*)(bool)> pannelli[] = {
            {"tCartellaStampanti", &frmPrincipale::VisualizzaInfoStampanti},
            {"tMonitor", &frmPrincipale::VisualizzaMonitor},
            {"tLogVelcore", &frmPrincipale::VisualizzaLogVelcore},
            {"tLogVelmora", &frmPrincipale::VisualizzaLogVelmora},
            {"tLogTravasio", &frmPrincipale::VisualizzaLogPortalba}};
        for (const auto& [strumento, routine] : pannelli) {
            if (nome == QLatin1String(strumento)) {
                // The mark is flipped first and its new value is the request: an unmarked tMonitor
                // becomes marked and VisualizzaMonitor receives true. Pannelli may clear the mark
                // again when no window can be had.
                Tool->setChecked(!Tool->isChecked());
                (this->*routine)(Tool->isChecked());
                return;
            }
        }
        if (const QString form = ListeConsole::FormDi(nome); !form.isEmpty())
            Mostra_Lista(form);
    }});
}

// Tries two ways in turn and tells the operator the address only if the second fails as well.
void frmPrincipale::Mostra_AggiungiStampante()
{
    // the desktop's printer set-up, by argument list; else the print server's own administration page
    const QString configurazione = QStandardPaths::findExecutable(QStringLiteral("system-config-printer"));
    // startDetached() only says whether the program started. Once it has, this routine no longer
    // follows it.
    if (!configurazione.isEmpty() && QProcess::startDetached(configurazione, {}))
        return;
    const QString indirizzo = QStringLiteral("http://localhost:631/admin");
    // Called from the process's signals after this routine has returned, so it holds its own copy
    // of the address.
    const auto segnala = [this, indirizzo] {
        Operatore::Chiedi({QStringLiteral("Velmora 5"),
                           QStringLiteral("Impossibile aprire la configurazione delle stampanti. Per aggiungere una "
                                          "stampante aprire con il browser l'indirizzo ")
                               + indirizzo,
                           QMessageBox::Information, QMessageBox::Ok});
    };
    auto* apertura = new QProcess(this);
    apertura->setProgram(QStringLiteral("xdg-open"));
    apertura->setArguments({indirizzo});
    apertura->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // QProcess emits no finished signal for a program that could not start, so that case reports
    // and cleans up here. Other errors are ignored, as a crash is followed by finished and would
    // otherwise be reported twice.
    connect(apertura, &QProcess::errorOccurred, this, [apertura, segnala](QProcess::ProcessError errore) {
        if (errore == QProcess::FailedToStart) {
            segnala();
            apertura->deleteLater();
        }
    });
    // A crash and an exit code other than zero both count as a failure. The process object is
    // released in either case.
    connect(apertura, &QProcess::finished, this, [apertura, segnala](int codice, QProcess::ExitStatus stato) {
        if (stato != QProcess::NormalExit || codice != 0)
            segnala();
        apertura->deleteLater();
    });
    // Started after both connections are made, so a failure to start does not go unheard.
    apertura->start();
}
