// The check of the current step, silent for the readiness timer, with its questions for Next.
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "components/dialup/ObjRas.h"
#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/WebUpdate.h"
#include "console/startup/Comuni.h"
#include "console/startup/Operatore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace {

const QString Titolo = QStringLiteral("Velmora 5");
const QString Pronto = QStringLiteral("Adesso è possibile passare alla configurazione successiva");

// Puts a Yes/No question to the operator. Just Yes gives true and every other answer counts as a
// refusal, so the callers keep the operator on the step.
bool Domanda(const QString& testo)
{
    return Operatore::Chiedi({Titolo, testo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No})
        == QMessageBox::Yes;
}

// A combo box has index -1 when nothing is chosen, for instance when its list is empty or a stored
// printer is no longer in it. The index is tested, not the text, so what the box displays does not
// matter.
bool Nessuna(const QComboBox* lista)
{
    return lista->currentIndex() < 0;
}

// The port's text as a port: 0 (the server off) to 65535.
bool PortaValida(const QString& testo)
{
    bool numero = false;
    // Rounding comes before the range test, so a value of 65535.4 becomes 65535 and passes, while
    // 65535.6 becomes 65536 and fails. Staying in double lets a huge entry be compared without
    // overflowing an integer.
    const double valore = std::nearbyint(QLocale().toDouble(testo, &numero));
    return numero && valore >= 0 && valore <= 65535;
}

} // namespace

// Writes the status line and hands the verdict straight back, so a check can set its text and
// leave in one return statement. The text replaces whatever the previous check left there.
bool frmConfigurazioneGuidata::Informa(const QString& testo, bool esito)
{
    lblInfo->setText(testo);
    return esito;
}

// Checks one folder box. Silently, it refuses just an empty box: a missing folder passes, because
// creating it is a matter for Next. With questions on, it offers to create the folder and, if
// separatore is set, completes the path with a slash. A refused or failed creation returns false
// without touching lblInfo, so the caller's earlier text stays visible.
bool frmConfigurazioneGuidata::Cartella(QLineEdit* casella, const char* vuota, const char* domanda,
                                        const char* nonCreata, bool AbilitaDomande, bool separatore)
{
    const QString P = casella->text();
    if (P.isEmpty())
        return Informa(QString::fromUtf8(vuota), false);
    // The disk is looked at just for Next; the silent check stops at the empty test above. A path
    // that names an ordinary file is not a directory either, so it reaches the question and then
    // fails in mkdir.
    if (AbilitaDomande && !QFileInfo(P).isDir()) {
        if (!Domanda(QString::fromUtf8(domanda)))
            return false;
        // one level: the parent must be there
        if (!QDir().mkdir(P)) {
            // A notice with a single button: its answer is ignored, and the step is refused
            // whatever the operator does with it.
            Operatore::Chiedi({Titolo, QString::fromUtf8(nonCreata), QMessageBox::Warning, QMessageBox::Ok});
            return false;
        }
    }
    // Done last, when the folder is known to exist, and not in the silent check, which would
    // otherwise change the text while the operator is typing. "/dati/evl" becomes "/dati/evl/"; a
    // path that already ends in a slash is left alone.
    if (AbilitaDomande && separatore && !P.endsWith(QLatin1Char('/')))
        casella->setText(P + QLatin1Char('/'));
    return true;
}

// Dispatches on bytPasso to the checks of the step on display. Within a step the checks run from
// top to bottom and the first failure returns, so lblInfo names one problem at a time and the
// order of the tests decides which. The silent form must stay free of dialogs and disk changes,
// since it is run repeatedly; anything of that kind has to depend on AbilitaDomande.
bool frmConfigurazioneGuidata::ConvaildaDati(bool AbilitaDomande)
{
    const bool D = AbilitaDomande;
    switch (bytPasso) {
    case 1:
        // The customer codes are optional: an empty box changes the text to a hint but the verdict
        // is true either way.
        return Informa(txtSiglaCliente->text().isEmpty()
                           ? QStringLiteral("E' possibile specificare più sigle clienti, separandoli con punto e virgola")
                           : Pronto,
                       true);
    case 2:
        // The extraction of a custom formats database is optional, so each branch of this step
        // returns true, even after a failure. The outcome is reported according to the button's
        // state: the error while the button is enabled, the success while it is disabled. In any
        // other combination the ordinary ready text is shown.
        if (m_estrazione == Estrazione::Fallita && cmdCreaFormatiPersonalizzato->isEnabled())
            return Informa(m_erroreEstrazione, true);
        if (m_estrazione == Estrazione::Completata && !cmdCreaFormatiPersonalizzato->isEnabled())
            return Informa(QStringLiteral("Estrazione completata. Adesso è possibile passare alla configurazione "
                                          "successiva"),
                           true);
        return Informa(Pronto, true);
    case 3:
        // The folders are handled one after the other, and || stops at the first one refused. With
        // questions on, a folder already created stays on disk and a path already completed keeps
        // its slash even if the operator says No to a later one; the next attempt then finds it in
        // place and does not ask again.
        if (!Cartella(txtDirectoryFTPServer, "E' necessario specificare la directory di root del FTP server",
                      "Il percorso di root specificato del FTP server non esiste, si desidera crearlo?",
                      "Impossibile creare il percorso specificato di root del FTP server. Controllare la validità del "
                      "percorso",
                      D, true)
            || !Cartella(txtDirectoryArrivoFileEvl, "E' necessario specificare la directory di arrivo dei file '.evl'",
                         "Il percorso specificato per i file '.evl' non esiste, si desidera crearlo?",
                         "Impossibile creare il percorso specificato per i file '.evl'. Controllare la validità del "
                         "percorso",
                         D, true))
            return false;
        // The remote folder may be empty and is not created from here. An unreachable one can be
        // accepted by the operator, and it is looked up just for Next, so the repeated silent
        // check does not wait on a remote path.
        if (D && !txtDirectoryRemotaArrivoFileEvl->text().isEmpty()
            && !QFileInfo(txtDirectoryRemotaArrivoFileEvl->text()).isDir()
            && !Domanda(QStringLiteral("Il percorso remoto specificato per i file '.evl' non è raggiungibile. Si "
                                       "desidera usarlo comunque?")))
            return false;
        if (!Cartella(txtDirectoryPubblicazioneRiepilogo,
                      "E' necessario specificare la directory di pubblicazione del file 'Riepilogo.txt'",
                      "Il percorso specificato per il file 'Riepilogo.txt' non esiste, si desidera crearlo?",
                      "Impossibile creare il percorso specificato per il file 'Riepilogo.txt'. Controllare la "
                      "validità del percorso",
                      D, true)
            || !Cartella(txtDirectoryCreazioneFilePdf, "E' necessario specificare la directory di creazione del file '.pdf'",
                         "Il percorso specificato di creazione dei file '.pdf' non esiste, si desidera crearlo?",
                         "Impossibile creare il percorso specificato di creazione dei file '.pdf'. Controllare la "
                         "validità del percorso",
                         D, true))
            return false;
        // Semaphore files are optional. Filling in either one replaces the ready text with a
        // caution, but the step can still be left.
        return Informa(txtFileSemaforoVelmora->text().isEmpty() && txtFileSemaforoHost->text().isEmpty()
                           ? Pronto
                           : QStringLiteral("Se non si è sicuri di cosa si sta facendo si consiglia di non specificare "
                                            "nulla nei file di semaforo"),
                       true);
    case 4: {
        // Trimmed, so a code made of spaces counts as absent and the update function is reported
        // as not active.
        const bool attiva = !webUpdate->txtWebUpdateSiglaCliente->text().trimmed().isEmpty();
        if (!attiva)
            return Informa(QStringLiteral("Funzione di aggiornamento via internet non attivata.  E' comunque possibile "
                                          "passare alla configurazione successiva"),
                           true);
        // Read from the working copy, not from a control. Zero means that no day is chosen, so
        // updates have to be started by hand; any other value announces the automatic check.
        // Neither case holds the operator back.
        return Informa(mudtSettaggi.WebUpdateGiorni != 0
                           ? QStringLiteral("Funzione di aggiornamento via internet attivata. La verifica degli "
                                            "aggiornamenti avverrà in modo automatico. E' possibile passare alla "
                                            "configurazione successiva")
                           : QStringLiteral("Funzione di aggiornamento via internet attivata. La verifica degli "
                                            "aggiornamenti dovrà essere lanciata in modo manuale. E' comunque "
                                            "possibile passare alla configurazione successiva"),
                       true);
    }
    case 5: {
        const ModelloPercorsiImmagini* modello = grigliaPercorsi->Modello();
        // The row being inserted is tested before edits to existing rows, so with both pending the
        // operator is first told to complete the insertion. Leaving with either pending would drop
        // text that has been typed but not confirmed.
        if (modello->InSospeso(modello->NuovaRiga()))
            return Informa(QStringLiteral("E' necessario completare l'operazione di inserimento"), false);
        if (grigliaPercorsi->ModificaInSospeso())
            return Informa(QStringLiteral("E' necessario confermare le modifiche apportate"), false);
        // the engine reads every later folder only if it takes this one
        if (const int riga = grigliaPercorsi->PrimaRigaNonValida(); riga > 0)
            return Informa(QStringLiteral("Il percorso di ricerca delle immagini '%1' non è valido")
                               .arg(grigliaPercorsi->Righe()[size_t(riga)].percorso),
                           false);
        // Reached when no edit is pending and PrimaRigaNonValida gave zero or less; just a row
        // number above zero blocks the step.
        return Informa(Pronto, true);
    }
    case 6:
        // An empty address means that the FTP server is not wanted. This test must come first: it
        // accepts the step whatever the port, user and password hold, and those are required just
        // once an address is given.
        if (cmbFTPServerLocalAddress->currentText().isEmpty())
            return Informa(QStringLiteral("Inserire l'indirizzo di rete locale. Per non abilitare il servizio FTP "
                                          "server non inserire l'indirizzo"),
                           true);
        if (cmbFTPServerPort->currentText().isEmpty())
            return Informa(QStringLiteral("Inserire il numero della porta da utilizzare"), false);
        // Comes after the empty test so that a blank port gets its own message. 70000 is refused
        // here, while 0 passes and leaves the server off.
        if (!PortaValida(cmbFTPServerPort->currentText()))
            return Informa(QStringLiteral("Porta non valida (1-65535)"), false);
        if (txtFTPServerUser->text().isEmpty())
            return Informa(QStringLiteral("Inserire l'utente per la connessione FTP server"), false);
        if (txtFTPServerPassword->Password().isEmpty())
            return Informa(QStringLiteral("Inserire la password per la connessione FTP server"), false);
        return Informa(Pronto, true);
    case 7: {
        // the test button follows the log-in boxes
        const QString mancante = txtHost->text().isEmpty() ? QString()
                                 : txtUser->text().isEmpty()
                                     ? QStringLiteral("Inserire l'utente per la connessione FTP client")
                                 : txtPassword->Password().isEmpty()
                                     ? QStringLiteral("Inserire la password per la connessione FTP client")
                                     : QString();
        // Updated on each check, before any return, so the button goes on and off as the operator
        // fills in or clears the boxes. It needs host, user and password together; an empty host
        // leaves mancante empty too, hence the separate test on the host.
        cmdProvaConnessione->setEnabled(!txtHost->text().isEmpty() && mancante.isEmpty());
        // No host means no FTP client, so the step is accepted without looking at the log-in data.
        if (txtHost->text().isEmpty())
            return Informa(QStringLiteral("Inserire l'indirizzo di rete dell'host. Per non abilitare il servizio FTP "
                                          "client non inserire l'indirizzo"),
                           true);
        if (!mancante.isEmpty())
            return Informa(mancante, false);
        // The real connection is tried just for Next and after the boxes are known to be complete.
        // The && chain matters: the question is put after a failed attempt, and a Yes lets the
        // operator go on with parameters that did not work.
        if (D && !ProvaConnessioneFTP()
            && !Domanda(QStringLiteral("Non è stato possibile eseguire una connessione con l'host usando i parametri "
                                       "specificati. Si desidera comunque utilizzare questi parametri? (Scelta non "
                                       "consiglita)")))
            return false;
        return Informa(Pronto, true);
    }
    case 10:
        // Written before the folder check because a declined creation leaves lblInfo alone: after
        // a No the line still shows the ready text although the verdict is false. An empty folder
        // box overwrites it with its own message.
        Informa(Pronto, true);
        if (chkImmaginiFaxModem->isChecked()
            && !Cartella(txtDestinazioneImmaginiFaxModem,
                         "E' necessario specificare il percorso di destinazione delle immagini per il servizio fax",
                         "Il percorso specificato per la destinazione delle immagini per il servizio fax non esiste, "
                         "si desidera crearlo?",
                         "Impossibile creare il percorso specificato per la destinazione delle immagini per il "
                         "servizio fax. Controllare la validità del percorso",
                         D, false))
            return false;
        return true;
    case 11:
        // The periodic slip and the fax slip are independent. Each is checked just when it is in
        // use, so a missing printer for a disabled one does not block the step.
        if (chkCedPeriodico->isChecked()) {
            if (Nessuna(cmbStCedPeriodico))
                return Informa(QStringLiteral("E' necessario specificare la stampante per i cedolini periodici"), false);
            // The hours are held in the working copy as one number, and zero means that none is
            // selected.
            if (mudtSettaggi.IntervalloCedPeriodico == 0)
                return Informa(QStringLiteral("E' necessario specificare almeno un'ora per la stampa dei cedolini "
                                              "periodici"),
                               false);
        }
        // Data 0 is the choice that prints no slip. The index is tested first because an empty
        // selection has no data, and it too skips the printer and model checks.
        if (!Nessuna(cmbCedoliniFax) && cmbCedoliniFax->currentData().toInt() != 0) {
            if (Nessuna(cmbStCedFax))
                return Informa(QStringLiteral("E' necessario specificare la stampante per il cedolino dei fax"), false);
            if (Nessuna(cmbTipoCedFax))
                return Informa(QStringLiteral("E' necessario specificare il modello del cedolino fax da stampare"), false);
        }
        return Informa(Pronto, true);
    case 12:
        // Each printer is required just while its own box is ticked.
        if (chkFaxInviati->isChecked() && Nessuna(cmbStampanteInviati))
            return Informa(QStringLiteral("E' necessario specificare la stampante per i fax inviati"), false);
        if (chkFaxRespinti->isChecked() && Nessuna(cmbStampanteRespinti))
            return Informa(QStringLiteral("E' necessario specificare la stampante per i fax respinti"), false);
        return Informa(Pronto, true);
    case 13:
        // The prefixes are not trimmed, unlike the mail server in step 14, so a single space is
        // accepted here.
        if (txtPrefissoInternazionale->text().isEmpty())
            return Informa(QStringLiteral("E' necessario specificare il prefisso internazionale per il fax"), false);
        if (txtPrefissoLocale->text().isEmpty())
            return Informa(QStringLiteral("E' necessario specificare il prefisso locale per il fax"), false);
        return Informa(Pronto, true);
    case 14:
        if (txtIndirizzoServerEmail->text().trimmed().isEmpty())
            return Informa(QStringLiteral("E' necessario specificare l'indirizzo SMTP del server email di default"),
                           false);
        if (Nessuna(cmbStampanteAcrobat))
            return Informa(QStringLiteral("E' necessario specificare la stampante 'Acrobat Distiller' per la creazione "
                                          "dei PDF"),
                           false);
        return Informa(Pronto, true);
    case 15:
        // Everything below concerns the dial-up connection. With the box clear, a stale entry,
        // user or password is not examined.
        if (chkConnessioneInternetConModem->isChecked()) {
            if (Nessuna(cmbConnessioniRAS))
                return Informa(QStringLiteral("Selesionare la connessione RAS da usare per il collegamento ad internet"),
                               false);
            // The entry is looked up again even though it was picked from the list, because it may
            // have been removed since the list was filled. It follows the empty-selection test so
            // that a real name is passed.
            if (!ObjRas().CheckRasEntry(cmbConnessioniRAS->currentText()))
                return Informa(QStringLiteral("La connessione RAS da usare per il collegamento ad internet non è "
                                              "valida"),
                               false);
            if (txtUtenteRas->text().trimmed().isEmpty())
                return Informa(QStringLiteral("E' necessario specificare l'utente per la connessione RAS"), false);
            if (txtPasswordRas->Password().trimmed().isEmpty())
                return Informa(QStringLiteral("E' necessario specificare la password per la connessione RAS"), false);
            if (mudtSettaggi.IntervalloInvioEmail == 0)
                return Informa(QStringLiteral("E' necessario specificare almeno un'ora per l'invio delle email"), false);
        }
        return Informa(Pronto, true);
    case 16:
        // Printer and model are needed just when the email slip is printed; the printer is
        // reported first if both are missing.
        if (chkCedEmail->isChecked()) {
            if (Nessuna(cmbStCedEmail))
                return Informa(QStringLiteral("E' necessario specificare la stampante per il cedolino delle email"),
                               false);
            if (Nessuna(cmbTipoCedEmail))
                return Informa(QStringLiteral("E' necessario specificare il modello del cedolino email da stampare"),
                               false);
        }
        return Informa(Pronto, true);
    case 17: {
        const QString F = CartellaProgramma() + QStringLiteral("/FileSetup/Velmora.pst");
        // The empty template is needed just when the start-up file is to be overwritten. Clearing
        // the box lets the operator leave the step without it.
        if (chkNotificaSovrascriviPST->isChecked() && !QFileInfo::exists(F))
            return Informa(QStringLiteral("Impossibile trovare il file '") + F
                               + QStringLiteral("' vuoto per sovrascrivere quello usato all'avvio dell'applicazione"),
                           false);
        return Informa(Pronto, true);
    }
    case 18: {
        const QString fine =
            QStringLiteral("La configurazione guidata di Velmora è terminata. Premi 'Fine' per confermare le impostazioni");
        // The closing text goes both on the page and in the status line, and is set here so that
        // it is present whenever the last step is checked.
        lblFineConfigurazione->setText(fine);
        return Informa(fine, true);
    }
    // Steps 8 and 9 have no case of their own and can be left at any time.
    default:
        return Informa(Pronto, true);
    }
}
