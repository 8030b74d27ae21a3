// The options dialog's check of the working copy before OK and Apply save it, and of the image folders.
#include "console/options/frmOpzioni.h"

#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/ProvaConnessioneFtp.h"
#include "console/startup/Comuni.h"
#include "console/startup/Operatore.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/ObjVelmora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

// The title given to every message box that this check opens, refusals and the restart notice
// alike.
const QString Titolo = QStringLiteral("Velmora 5");

// Shows the message with a lone OK button, so the answer carries nothing and is dropped. The
// constant false lets a check refuse in one statement, "return Rifiuta(...)".
bool Rifiuta(const QString& messaggio)
{
    Operatore::Chiedi({Titolo, messaggio, QMessageBox::Warning, QMessageBox::Ok});
    return false;
}

// Takes the messages written as plain literals and decodes them as UTF-8, because they hold
// accented letters such as "è".
bool Rifiuta(const char* messaggio)
{
    return Rifiuta(QString::fromUtf8(messaggio));
}

// A combo box counts as empty when nothing is selected (index -1), even if it has entries to
// choose from.
bool Vuoto(QComboBox* lista)
{
    return lista->currentIndex() < 0;
}

// The folder (one level) created when missing; it must then exist and take files.
bool CartellaUsabile(const QString& cartella)
{
    // Needed because an empty path names no folder that could be created or tested.
    if (cartella.isEmpty())
        return false;
    // The result is ignored: mkdir also returns false when the folder is already there. Only the
    // last level is created, so "manca/sotto" still fails when "manca" does not exist.
    QDir().mkdir(cartella);
    // Built after mkdir so that it sees a folder just created. A plain file of that name fails on
    // isDir.
    const QFileInfo info(cartella);
    return info.isDir() && info.isWritable();
}

// A folder that ends with "/", created when missing; empty, or not usable after the creation, fails.
bool CartellaConSeparatore(QLineEdit* casella)
{
    // Must come before the separator is added: an empty box would otherwise become "/", the root
    // folder, and could pass.
    if (casella->text().isEmpty())
        return false;
    // The box itself is completed, and the working copy follows it: "NuovoArrivo" is saved as
    // "NuovoArrivo/". The added separator stays in the box even if the folder is then refused.
    if (!casella->text().endsWith(QLatin1Char('/')))
        casella->setText(casella->text() + QLatin1Char('/'));
    return CartellaUsabile(casella->text());
}

} // namespace

// Runs the checks in a fixed order and stops at the first refusal, so the operator sees one
// problem at a time. On the way it also normalises paths, drops an FTP account that has no host
// and shows the restart notice. A true result means that the copy may be saved.
bool frmOpzioni::ControllaudtSettaggi()
{
    Settaggi& c = mudtSettaggi;
    if (!CartellaConSeparatore(txtDirectoryArrivoFileEvl))
        return Rifiuta("Il percorso digitato per i file '.evl' non è valido");
    if (!CartellaConSeparatore(txtDirectoryPubblicazioneRiepilogo))
        return Rifiuta("Il percorso digitato per la pubblicazione del file di riepilogo non è valido");
    // Takes off one trailing ";" and no more, so "A;B;;" becomes "A;B;". Only the copy changes;
    // the text box keeps what was typed.
    if (c.SiglaCliente.endsWith(QLatin1Char(';')))
        c.SiglaCliente.chop(1);

    if (txtPrefissoInternazionale->text().isEmpty())
        return Rifiuta("E' necessario specificare il prefisso internazionale per il fax");
    if (txtPrefissoLocale->text().isEmpty())
        return Rifiuta("E' necessario specificare il prefisso locale per il fax");
    // The box is asked and not the copy, because the copy can keep a printer's name while the box
    // has no selection. The printer matters only while its option is ticked.
    if (chkFaxInviati->isChecked() && Vuoto(cmbStampanteInviati))
        return Rifiuta("E' necessario specificare la stampante per i fax inviati");
    if (chkFaxRespinti->isChecked() && Vuoto(cmbStampanteRespinti))
        return Rifiuta("E' necessario specificare la stampante per i fax respinti");
    if (chkCedPeriodico->isChecked()) {
        if (Vuoto(cmbStCedPeriodico))
            return Rifiuta("E' necessario specificare la stampante per i cedolini periodici");
        // The value is a set of bits ticked in the hour list, so 0 means that no hour was chosen
        // and the slips would have no time to print.
        if (c.IntervalloCedPeriodico == 0)
            return Rifiuta("E' necessario specificare almeno un'ora per la stampa dei cedolini periodici");
    }
    // The entry with data 0 turns the fax slips off, so printer and model are demanded only for
    // the other entries.
    if (cmbCedoliniFax->currentIndex() >= 0 && cmbCedoliniFax->currentData().toInt() != 0) {
        if (Vuoto(cmbStCedFax))
            return Rifiuta("E' necessario specificare la stampante per il cedolino dei Fax");
        if (Vuoto(cmbTipoCedFax))
            return Rifiuta("E' necessario specificare il modello del cedolino fax da stampare");
    }
    if (chkImmaginiFaxModem->isChecked() && txtDestinazioneImmaginiFaxModem->text().isEmpty())
        return Rifiuta("E' necessario specificare il percorso di destinazione delle immagini per il servizio fax");

    // Trimmed first, so a box holding only spaces is refused like an empty one.
    if (txtIndirizzoServerEmail->text().trimmed().isEmpty())
        return Rifiuta("E' necessario specificare l'indirizzo SMTP del server email di default");
    if (Vuoto(cmbStampanteAcrobat))
        return Rifiuta("E' necessario specificare la stampante 'Acrobat Distiller' per la creazione dei PDF");
    if (txtDirectoryCreazioneFilePdf->text().isEmpty())
        return Rifiuta("E' necessario specificare i percorso di pubblicazione per i file '.pdf'");
    // kept without its separator, but the root stays the root
    if (txtDirectoryCreazioneFilePdf->text().size() > 1 && txtDirectoryCreazioneFilePdf->text().endsWith(QLatin1Char('/')))
        txtDirectoryCreazioneFilePdf->setText(txtDirectoryCreazioneFilePdf->text().chopped(1));
    // Tested after the separator is gone, so the path that is checked and created is the same one
    // that gets saved.
    if (!CartellaUsabile(txtDirectoryCreazioneFilePdf->text()))
        return Rifiuta("Il percorso digitato per i file '.pdf' non è valido");
    if (chkConnessioneInternetConModem->isChecked()) {
        if (Vuoto(cmbConnessioniRAS))
            return Rifiuta("Selesionare la connessione RAS da usare per il collegamento ad internet");
        // The engine decides whether the selected entry is a valid connection; without an engine
        // the entry is refused too.
        if (!mobjVelmora || !mobjVelmora->ProprietaRAS()->ConvalidaConnessioneRas(cmbConnessioniRAS->currentText()))
            return Rifiuta("La connessione RAS da usare per il collegamento ad internet non è valida");
        if (txtUtenteRas->text().trimmed().isEmpty())
            return Rifiuta("E' necessario specificare l'utente per la connessione RAS");
        // Password() gives the real value. The text of the box may be just the mask that stands in
        // for a stored password.
        if (txtPasswordRas->Password().trimmed().isEmpty())
            return Rifiuta("E' necessario specificare la password per la connessione RAS");
        if (c.IntervalloInvioEmail == 0)
            return Rifiuta("E' necessario specificare almeno un'ora per l'invio delle email");
    }
    if (chkCedEmail->isChecked()) {
        if (Vuoto(cmbStCedEmail))
            return Rifiuta("E' necessario specificare la stampante per il cedolino dell'email");
        if (Vuoto(cmbTipoCedEmail))
            return Rifiuta("E' necessario specificare il modello del cedolino email da stampare");
    }

    // The times are compared as text, which gives clock order because they are zero-padded, as in
    // "00.00" and "24.00". Equal start and end pass; a start of "23.00" with an end of "01.00" is
    // refused, so an interval cannot run past midnight.
    if (QString::compare(c.FTPOraInizio, c.FTPOraFine, Qt::CaseSensitive) > 0)
        return Rifiuta("Il primo intervallo di esecuzione della connessione FTP client non è corretto");
    if (QString::compare(c.FTPOraInizio1, c.FTPOraFine1, Qt::CaseSensitive) > 0)
        return Rifiuta("Il secondo intervallo di esecuzione della connessione FTP client non è corretto");
    if (!txtHost->text().isEmpty()) {
        // Tries a connection with the values in the boxes. The false from Rifiuta is deliberately
        // not returned: an unreachable host only warns, and the checks go on to the save.
        if (!ProvaConnessioneFtp::Connetti(txtHost->text(), txtUser->text(), txtPassword->Password()))
            Rifiuta("Impossibile stabilire una connessione. Verificare i parametri di connessione FTP client");
    } else {
        // Without a host the account is dropped; emptying both boxes empties user and password in
        // the copy as well.
        txtUser->clear();
        txtPassword->MostraMemorizzata(QString());
    }

    // The option needs an empty .pst below the program folder to copy from, so it cannot be saved
    // while that file is absent.
    if (c.NotificaSovrascriviPST) {
        const QString pst = CartellaProgramma() + QStringLiteral("/FileSetup/Velmora.pst");
        if (!QFileInfo::exists(pst))
            return Rifiuta(QStringLiteral("Impossibile trovare il file '%1' vuoto per sovrascrivere quello usato all'avvio "
                                          "dell'applicazione.  Disbilitare l'opzione 'Sovrascrivi file .pst' dalla "
                                          "scheda 'Servizio notifica'")
                               .arg(pst));
    }

    // The stored record still holds the old values here, which is why this comparison has to run
    // before the save overwrites it. Being last, the notice appears only when no check has
    // refused, and once however many of the five fields differ.
    const Settaggi& r = udtSettaggi;
    if (c.SiglaCliente != r.SiglaCliente || c.StringaInizializzazioneModem != r.StringaInizializzazioneModem
        || c.StringaResettaggioModem != r.StringaResettaggioModem || c.ConnessioneLan != r.ConnessioneLan
        || c.MessaggiClasseServer != r.MessaggiClasseServer)
        Operatore::Chiedi({Titolo,
                           QStringLiteral("E' necessario riavviare l'applicazione per rendere effettive alcune impostazioni"),
                           QMessageBox::Information, QMessageBox::Ok});
    return true;
}

// Returns true when every row of the grid is valid. Otherwise it brings the first bad row into
// view, outer tab, inner tab, then row, and names its path in the refusal.
bool frmOpzioni::ControllaPercorsiImmagini()
{
    const int n = grigliaPercorsi->PrimaRigaNonValida();
    if (n < 0)
        return true;
    SelezionaScheda(TabStripOpzioni, QStringLiteral("Avanzate"));
    SelezionaScheda(TabStripAvanzate, QStringLiteral("PercorsiImmagini"));
    grigliaPercorsi->setRigaCorrente(n);
    return Rifiuta(QStringLiteral("Il percorso di ricerca delle immagini '%1' non è valido")
                       .arg(grigliaPercorsi->Righe()[size_t(n)].percorso));
}
