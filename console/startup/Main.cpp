/*
 * Runs the console's start as one fixed sequence: switches, development mode, data folder,
 * settings, single instance, wizard, display check, updater, main window. Avvia holds the sequence
 * and returns false at the first stage that ends it; Main wraps it and turns an exception into a
 * log line and a message. The instance lock is taken before the wizard and travels by unique_ptr
 * into the main window. Where AvvioMain carries a function, its answer replaces the real keyboard,
 * wizard, updater or build setting.
 */
#include "console/startup/Main.h"

#include "console/mainwindow/SegnaliTerminazione.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/mainwindow/frmSplash.h"
#include "console/startup/Aggiornamento.h"
#include "console/startup/Comuni.h"
#include "console/startup/ConfiguraLayout.h"
#include "console/startup/GestioneErrori.h"
#include "platform/system/IstanzaUnica.h"
#include "console/startup/Operatore.h"
#include "console/startup/Risoluzione.h"
#include "console/startup/WindowsShutDown.h"
#include "console/wizard/frmConfigurazioneGuidata.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <memory>
#include <unistd.h>

namespace {

const QString titolo = QStringLiteral("Velmora 5");

void Messaggio(const QString& testo, QMessageBox::Icon icona)
{
    Operatore::Chiedi({titolo, testo, icona, QMessageBox::Ok});
}

// The data folder exists (made when missing) and this user may write in it.
bool CartellaDatiUsabile()
{
    // Creating files in a folder needs both write and search permission, hence W_OK with X_OK.
    // mkpath also succeeds when the folder is already there.
    const QString cartella = CartellaProgramma();
    if (QDir().mkpath(cartella) && ::access(QFile::encodeName(cartella).constData(), W_OK | X_OK) == 0)
        return true;
    Messaggio(QStringLiteral("Impossibile avviare Velmora: la cartella dei dati '%1' non esiste o non è scrivibile.")
                  .arg(cartella),
              QMessageBox::Critical);
    return false;
}

// "0" is false, any other number true; a text that is not a number asks for nothing.
bool FlagVero(const QString& testo)
{
    // The number is tried first: " -1 " gives true and "0" false. "TRUE" fails the conversion and
    // matches the word, while "sì" fails both and gives false.
    bool numero = false;
    const qlonglong valore = testo.trimmed().toLongLong(&numero);
    if (numero)
        return valore != 0;
    return testo.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// SIGTERM and SIGHUP, followed for the whole life of the process by the wizard and then the main window.
SegnaliTerminazione* Segnali()
{
    // The object is a child of qApp and dies with it; the QPointer is then null, and a later
    // application in the same process gets a new one.
    static QPointer<SegnaliTerminazione> segnali;
    if (!segnali)
        segnali = new SegnaliTerminazione(qApp);
    return segnali;
}

QString EseguiWizard()
{
    auto* wizard = new frmConfigurazioneGuidata(Segnali());
    wizard->show();
    // A non-empty Tag is the wizard's only sign that it has finished. WaitForMoreEvents sleeps
    // between events, so the loop does not spin.
    while (wizard->Tag.isEmpty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Copied before the delete, because Tag belongs to the wizard.
    const QString tag = wizard->Tag;
    delete wizard;
    return tag;
}

// Returns false when Carica fails; the main window is then already deleted, but the splash is left
// for the caller to delete.
bool AvviaFinestraPrincipale(frmSplash* splash, const Interruttori& interruttori,
                             std::unique_ptr<IstanzaUnica> istanza)
{
    auto* principale = new frmPrincipale(Segnali());
    principale->TieniIstanza(std::move(istanza));
    if (!principale->Carica(splash)) {
        delete principale;
        return false;
    }
    // The splash is not thrown away after loading: without its label and progress bar it becomes
    // the first form inside the main window.
    principale->SplitterMDI->Attacca(QStringLiteral("PannelloForm"), splash);
    principale->frmFinestraCorrente = splash;
    splash->lblCaricamento->hide();
    splash->prgbarCaricamento->hide();
    splash->show();
    principale->VisualizzaMonitor(true);
    principale->actbar->Strumento(QStringLiteral("tMonitor"))->setChecked(true);
    ConfiguraLayout();
    if (interruttori.blnTray)
        principale->RiduciAIconaVl();
    else
        principale->show();
    return true;
}

bool Avvia(const AvvioMain& avvio)
{
    const Interruttori interruttori = LeggiInterruttori(avvio.argomenti);
    // An answer from avvio wins over the build's setting. The path is cleared when development
    // mode is off, so a value from an earlier start in the same process does not linger.
    blnModoSviluppo = avvio.sviluppo ? avvio.sviluppo() : VELMORA_SVILUPPO != 0;
    strPercorsoTempSviluppo = blnModoSviluppo ? LeggiPercorsoTempSviluppo() : QString();
    if (!CartellaDatiUsabile())
        return false;
    CaricaSettaggi();
    CreaCartellePredefinite();

    std::unique_ptr<IstanzaUnica> istanza;
    // With the switch on, no lock is taken and istanza stays null, so the main window receives an
    // empty pointer.
    if (interruttori.blnNoPrevInstance) {
        Wait(3);
    } else {
        istanza = std::make_unique<IstanzaUnica>(CartellaProgramma(), QStringLiteral("velmora"));
        // Done before the wizard flag is read or written, so a refused second console leaves the
        // flag as it was.
        const IstanzaUnica::Esito esito = istanza->Acquisisci();
        if (esito == IstanzaUnica::Esito::AltraIstanza) {
            Messaggio(QStringLiteral("Impossibile avviare più istanze dell'applicazione."), QMessageBox::Critical);
            return false;
        }
        if (esito == IstanzaUnica::Esito::Errore) {
            Messaggio(istanza->Errore(), QMessageBox::Critical);
            return false;
        }
    }

    const bool blnRichiedeWizard = FlagVero(GetConfigurationWizardFromRegistry());
    const bool ctrl = avvio.ctrlPremuto ? avvio.ctrlPremuto()
                                        : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    // "Cancel by windows" ends the start without a message. With the flag at "1", a "Cancel" ends
    // it with one; with the flag at "0" and Ctrl held, the same "Cancel" lets the start go on.
    if (blnRichiedeWizard || ctrl) {
        const QString tag = avvio.wizard ? avvio.wizard() : EseguiWizard();
        if (tag == QLatin1String("Cancel by windows"))
            return false;
        if (tag != QLatin1String("Ok") && blnRichiedeWizard) {
            Messaggio(QStringLiteral("Impossibile avviare 'Velmora 5' se non si temina la configurazione guidata"),
                      QMessageBox::NoIcon);
            return false;
        }
    }
    // Reached only when the start may go on, so an abandoned compulsory wizard keeps its "1" and
    // is asked for again next time.
    SetConfigurationWizardFromRegistry(QStringLiteral("0"));

    // A tray start asks nothing here. Otherwise Cancel ends the start, while No goes on with the
    // display as it is.
    if (!blnModoSviluppo && interruttori.blnCheckColor && ControllaRisoluzione(800, 600, 8)) {
        if (interruttori.blnTray) {
            CambiaRisoluzione(800, 600, 8);
        } else {
            const auto Risposta = Operatore::Chiedi(
                {titolo,
                 QStringLiteral("La risoluzione video corrente potrebbe creare dei problemi a causa dell 'elevato uso "
                                "di memoria di Velmora nella generazione delle immagini. Consigliamo una risoluzione "
                                "di 800x600 in 256 colori. Applicare questa risoluzione adesso?"),
                 QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
            if (Risposta == QMessageBox::Cancel)
                return false;
            if (Risposta == QMessageBox::Yes)
                CambiaRisoluzione(800, 600, 8);
        }
    }

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The QPointer turns null if something else destroys the splash first, and the delete below
    // then does nothing.
    QPointer<frmSplash> splash = new frmSplash;
    splash->show();
    // Lets the splash be painted before the updater and the loading keep this thread busy.
    QApplication::processEvents();
    const bool aggiornato = avvio.aggiornamento ? avvio.aggiornamento() : EseguiAggiornamento();
    // When the updater returns true the right side is not evaluated: no window is built, istanza
    // is not moved, and it is released as Avvia returns.
    const bool finestra = !aggiornato && AvviaFinestraPrincipale(splash, interruttori, std::move(istanza));
    if (!finestra)
        delete splash;
    QGuiApplication::restoreOverrideCursor();
    return finestra;
}

} // namespace

Interruttori LeggiInterruttori(const QStringList& argomenti)
{
    // Joining with a space keeps arguments apart: "/check" and "color" become "/CHECK COLOR",
    // which holds no switch.
    const QString riga = argomenti.join(QLatin1Char(' ')).toUpper();
    Interruttori i;
    i.blnTray = riga.contains(QLatin1String("/TRAY"));
    i.blnNoPrevInstance = riga.contains(QLatin1String("/NOPREVIINSTANCE"));
    i.blnCheckColor = riga.contains(QLatin1String("/CHECKCOLOR"));
    return i;
}

bool Main(const AvvioMain& avvio)
{
    try {
        return Avvia(avvio);
    } catch (const std::exception& errore) {
        const QString descrizione = GestioneErrori::Descrizione(errore);
        GestioneErrori::Segnala(QStringLiteral("Comuni"), QStringLiteral("Main"), descrizione);
        Messaggio(QStringLiteral("Impossibile avviare Velmora: ") + descrizione, QMessageBox::Critical);
        // The exception may have skipped the restore in Avvia. With no override cursor set, this
        // call does nothing.
        QGuiApplication::restoreOverrideCursor();
        return false;
    }
}
