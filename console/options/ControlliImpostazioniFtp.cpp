// The FTP transaction list both forms edit, its additions and deletions, and the FTP connection test.
#include "console/options/ControlliImpostazioni.h"

#include "common/LogTipiEventi.h"
#include "components/log/ObjLogs.h"
#include "console/options/AggiuntaTransazioneFtp.h"
#include "console/options/EditoriTesto.h"
#include "console/options/ListaFtp.h"
#include "console/options/ProvaConnessioneFtp.h"
#include "console/startup/Comuni.h"
#include "console/startup/Operatore.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString Titolo = QStringLiteral("Velmora 5");

// Loading, saving and their messages all build the path here, so a message names the very file
// that was tried.
QString FileListaFtp()
{
    return CartellaProgramma() + QStringLiteral("/ListFtp.txt");
}

// The direction code is kept as hidden data of column 0, while the columns show text, host file
// and PC file. SalvaListaFTP reads the rows back from the same places, so the two must change
// together. The tree that receives the item owns it.
QTreeWidgetItem* RigaTransazione(const ListaFtp::Riga& riga)
{
    auto* elemento = new QTreeWidgetItem({riga.testo, riga.host, riga.pc});
    elemento->setData(0, Qt::UserRole, int(riga.codice));
    return elemento;
}

} // namespace

void ControlliImpostazioni::CaricaListaFTP()
{
    // The log may not exist, in which case the event is dropped. The form's object name tells
    // which editor wrote it.
    const auto Log = [this](const QString& testo, LogTipiEventi tipo) {
        if (mobjLog)
            mobjLog->EventoLog(m_modulo->objectName() + QStringLiteral("> ") + testo, tipo);
    };
    lvwFTPFile->clear();
    const ListaFtp::Caricamento letto = ListaFtp::Carica(FileListaFtp());
    // Both marks are set before the early returns below, because a load that ends there leaves an
    // empty list, and SalvaListaFTP must know whether that stands for the whole file.
    m_listaFtpIntera = letto.intera;
    m_listaFtpModificata = false;
    switch (letto.esito) {
    case ListaFtp::Caricamento::Esito::VersioneErrata:
        Operatore::Chiedi({Titolo, QStringLiteral("Versione File FTP client Errata"), QMessageBox::Critical, QMessageBox::Ok});
        return;
    case ListaFtp::Caricamento::Esito::NonApribile:
        Log(QStringLiteral("Impossibile leggere il file '") + FileListaFtp() + QStringLiteral("'"), lgmErrore);
        return;
    default:
        break;
    }
    // A cut last record does not stop the load: the transactions read before it are still shown.
    if (letto.recordTroncato)
        Log(QStringLiteral("L'ultima transazione del file '") + FileListaFtp()
                + QStringLiteral("' è incompleta e non è stata caricata"),
            lgmAvviso);
    if (!letto.intera)
        Log(QStringLiteral("Il file '") + FileListaFtp() + QStringLiteral("' non è stato letto per intero"), lgmAvviso);
    QList<QTreeWidgetItem*> righe;
    righe.reserve(qsizetype(letto.righe.size()));
    for (const ListaFtp::Riga& riga : letto.righe)
        righe << RigaTransazione(riga);
    // The rows go in with a single call, so the tree is updated once and not row by row.
    lvwFTPFile->addTopLevelItems(righe);
}

// True means that the form may go on, not that the file was written: an unedited partial list and
// a "No" from the operator also return true. A list read whole is written even when unedited.
bool ControlliImpostazioni::SalvaListaFTP()
{
    if (!m_listaFtpIntera) {
        // the rows are not the whole file: it is kept unless the operator edited the list and wants it written
        if (!m_listaFtpModificata)
            return true;
        const auto risposta = Operatore::Chiedi(
            {Titolo,
             QStringLiteral("Il file delle transazioni FTP non è stato letto per intero: salvando l'elenco le "
                            "transazioni non lette andranno perse. Salvare l'elenco?"),
             QMessageBox::Question, QMessageBox::Yes | QMessageBox::No});
        // The marks are left as they are, so the next save asks again.
        if (risposta != QMessageBox::Yes)
            return true;
    }
    std::vector<ListaFtp::Riga> righe;
    righe.reserve(size_t(lvwFTPFile->topLevelItemCount()));
    for (int i = 0; i < lvwFTPFile->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = lvwFTPFile->topLevelItem(i);
        // Rows are written in the order of the tree, each code narrowed back from the int of its
        // item data.
        righe.push_back({qint16(e->data(0, Qt::UserRole).toInt()), e->text(0), e->text(1), e->text(2)});
    }
    if (!ListaFtp::Salva(FileListaFtp(), righe)) {
        Operatore::Chiedi({Titolo, QStringLiteral("Errore di accesso al percorso/file '") + FileListaFtp() + QStringLiteral("'"),
                           QMessageBox::Critical, QMessageBox::Ok});
        return false;
    }
    // The file now holds exactly the rows of the list, so later saves need no question. After a
    // failed write this is not reached and the marks stay.
    m_listaFtpIntera = true;
    m_listaFtpModificata = false;
    return true;
}

bool ControlliImpostazioni::cmdFtpAggiungi_Click()
{
    using AggiuntaTransazioneFtp::Fuoco;
    // With no direction chosen the code is -1, which Controlla receives like the other codes and
    // judges with the two file names.
    const int direzione = cmbFTPVerso->currentIndex() < 0 ? -1 : cmbFTPVerso->currentData().toInt();
    const auto esito =
        AggiuntaTransazioneFtp::Controlla(direzione, txtFTPFileHost->text(), txtFTPFilePc->text(), CartellaProgramma());
    // The names as Controlla returns them go back into the boxes even after a refusal, so the
    // operator corrects the text that was checked.
    txtFTPFileHost->setText(esito.host);
    txtFTPFilePc->setText(esito.pc);
    if (!esito.aggiunta) {
        Operatore::Chiedi({Titolo, esito.messaggio, esito.icona, QMessageBox::Ok});
        QWidget* fuoco = esito.fuoco == Fuoco::Verso      ? static_cast<QWidget*>(cmbFTPVerso)
                         : esito.fuoco == Fuoco::FileHost ? static_cast<QWidget*>(txtFTPFileHost)
                         : esito.fuoco == Fuoco::FilePc   ? static_cast<QWidget*>(txtFTPFilePc)
                                                          : nullptr;
        // When the outcome names no control, the focus stays where it is.
        if (fuoco)
            fuoco->setFocus();
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    lvwFTPFile->addTopLevelItem(RigaTransazione({qint16(direzione), cmbFTPVerso->currentText(), esito.host, esito.pc}));
    m_listaFtpModificata = true;
    QGuiApplication::restoreOverrideCursor();
    // Called after the row and the mark are in place, so an override finds the list already
    // updated.
    ListaFtpModificata();
    return true;
}

bool ControlliImpostazioni::cmdFtpElimina_Click()
{
    const QList<QTreeWidgetItem*> scelte = lvwFTPFile->selectedItems();
    if (scelte.isEmpty())
        return false;
    // Deleting the item also takes it out of the tree. Only the first selected row goes, even if
    // the selection holds more.
    delete scelte.front();
    m_listaFtpModificata = true;
    ListaFtpModificata();
    return true;
}

bool ControlliImpostazioni::ProvaConnessioneFTP()
{
    // the test waits in a local event loop: the form takes no input until it ends
    m_modulo->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The test uses what the boxes hold now, saved or not. If it fails, lvwFile keeps the files of
    // an earlier test.
    const ProvaConnessioneFtp::Esito esito =
        ProvaConnessioneFtp::Prova(txtHost->text(), txtUser->text(), txtPassword->Password());
    if (esito.connesso)
        ProvaConnessioneFtp::RiempiElencoFile(lvwFile, esito.file, Qt::CaseSensitive);
    QGuiApplication::restoreOverrideCursor();
    // The form and the cursor are restored before the failure message, which would otherwise open
    // over a disabled form with the wait cursor still on.
    m_modulo->setEnabled(true);
    if (!esito.connesso)
        Operatore::Chiedi({Titolo, QStringLiteral("Impossibile stabilire una connessione"), QMessageBox::Warning,
                           QMessageBox::Ok});
    return esito.connesso;
}
