// The wizard's files: the formats database of the chosen customers, the image folders, the FTP list as text;
// and the FTP server's port.
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/startup/Comuni.h"
#include "console/startup/Operatore.h"
#include "console/wizard/EstrazioneFormati.h"
#include "console/wizard/ListaPercorsiImmagini.h"
#include "console/wizard/frmTestoListaFtp.h"
#include "platform/widgets/Clessidra.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

namespace {

const QString Titolo = QStringLiteral("Velmora 5");

QString FilePercorsiImmagini()
{
    return CartellaProgramma() + QStringLiteral("/PathImg.txt");
}

// A file of that name does not count as a folder, and an empty path gives false.
bool Esiste(const QString& cartella)
{
    return !cartella.isEmpty() && QFileInfo(cartella).isDir();
}

} // namespace

// Fills the list with the codes of the master database. False means either that the codes could
// not be read, and the list is left untouched, or that there were none, and the list is left
// empty.
bool frmConfigurazioneGuidata::CaricaListaClientiExport()
{
    const auto sigle = EstrazioneFormati::Sigle(EstrazioneFormati::FileMaster(CartellaProgramma()));
    if (!sigle)
        return false;
    QStringList configurate;
    // The pieces are not trimmed: "AAA; BBB" gives "AAA" and " BBB", and the second matches no
    // code "BBB".
    if (!mudtSettaggi.SiglaCliente.trimmed().isEmpty())
        configurate = mudtSettaggi.SiglaCliente.split(QLatin1Char(';'));
    {
        // The list's signals stay blocked while it is half filled; the handler is called once by
        // hand after the block.
        const QSignalBlocker blocco(lstvwClientiExport);
        lstvwClientiExport->clear();
        for (const QString& sigla : *sigle) {
            auto* voce = new QListWidgetItem(sigla, lstvwClientiExport);
            voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // "000" starts ticked even when the settings do not name it.
            const bool spuntata = configurate.contains(sigla) || sigla == QLatin1String("000");
            voce->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
        }
    }
    lstvwClientiExport_ItemCheck();
    return !sigle->isEmpty();
}

void frmConfigurazioneGuidata::lstvwClientiExport_ItemCheck()
{
    bool spuntata = false;
    for (int i = 0; i < lstvwClientiExport->count() && !spuntata; ++i)
        spuntata = lstvwClientiExport->item(i)->checkState() == Qt::Checked;
    cmdCreaFormatiPersonalizzato->setEnabled(spuntata);
}

// Extracts the ticked codes into the personalised database. The work runs inside this call, and
// the outcome is left in m_estrazione and m_erroreEstrazione as well as in the label.
void frmConfigurazioneGuidata::cmdCreaFormatiPersonalizzato_Click()
{
    const QString cartella = CartellaProgramma();
    if (QFileInfo::exists(EstrazioneFormati::FileRisultato(cartella))
        && Operatore::Chiedi({Titolo,
                              QStringLiteral("Esiste già una versione del database personalizzata. Sovrascrivere "
                                             "quella già esistente?"),
                              QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No})
               != QMessageBox::Yes)
        return;
    // Unticked codes go along too, because DaEliminare works out the codes to remove from the
    // pairs.
    std::vector<std::pair<QString, bool>> voci;
    for (int i = 0; i < lstvwClientiExport->count(); ++i)
        voci.emplace_back(lstvwClientiExport->item(i)->text(),
                          lstvwClientiExport->item(i)->checkState() == Qt::Checked);

    // From here to the end the window and TimerCheck are off. An early return added in between
    // would leave the wizard closed to input and its periodic check stopped.
    setEnabled(false);
    TimerCheck.stop();
    cmdCreaFormatiPersonalizzato->setEnabled(false);
    QString errore;
    {
        Clessidra clessidra;
        // This handler holds up the event loop, so each phase is drawn at once with repaint().
        errore = EstrazioneFormati::Estrai(cartella, EstrazioneFormati::DaEliminare(voci), [this](const QString& fase) {
            lblInfo->setText(fase);
            lblInfo->repaint();
        });
    }
    // An empty text means success. The button then stays off until a tick changes, while a failure
    // switches it on again for the same ticks.
    if (errore.isEmpty()) {
        m_estrazione = Estrazione::Completata;
        lblInfo->setText(QStringLiteral("Creazione database personalizzato completato"));
    } else {
        // the list stays as it was: the operator may try again
        m_estrazione = Estrazione::Fallita;
        m_erroreEstrazione = QStringLiteral("Estrazione non riuscita: ") + errore;
        lblInfo->setText(m_erroreEstrazione);
        lstvwClientiExport_ItemCheck();
    }
    lblInfo->repaint();
    setEnabled(true);
    TimerCheck.start();
}

// Row 0 is the standard folder, shown even when it is missing on disk; the folders of the file
// follow in their order.
void frmConfigurazioneGuidata::CaricaPercorsiImmagini()
{
    std::vector<RigaPercorso> righe;
    const QString standard = CartellaProgramma() + QStringLiteral("/ImmaginiStandard");
    righe.push_back({Esiste(standard), standard});
    const ListaPercorsiImmagini::Caricamento letto = ListaPercorsiImmagini::Carica(FilePercorsiImmagini());
    if (letto.esito == ListaPercorsiImmagini::Caricamento::Esito::VersioneErrata)
        Operatore::Chiedi({Titolo,
                           QStringLiteral("Versione lista percorsi immagini errata. Versione corrente '") + letto.versione
                               + QStringLiteral("'. Versione classe '01.00.00'. Sarà necessario specificare "
                                                "nuovamente tutti i percorsi delle immagini"),
                           QMessageBox::Warning, QMessageBox::Ok});
    for (const QString& cartella : letto.cartelle)
        righe.push_back({Esiste(cartella), cartella});
    grigliaPercorsi->Carica(std::move(righe));
}

// Passes on the paths without their state, which is worked out from the disk at each load. On
// false the operator has already been told.
bool frmConfigurazioneGuidata::SalvaPercorsiImmagini()
{
    std::vector<QString> righe;
    for (const RigaPercorso& riga : grigliaPercorsi->Righe())
        righe.push_back(riga.percorso);
    if (ListaPercorsiImmagini::Salva(FilePercorsiImmagini(), righe))
        return true;
    Operatore::Chiedi({Titolo, QStringLiteral("Errore di accesso al percorso/file '") + FilePercorsiImmagini()
                                   + QStringLiteral("'"),
                       QMessageBox::Critical, QMessageBox::Ok});
    return false;
}

void frmConfigurazioneGuidata::cmbFTPServerPort_Change(const QString& testo)
{
    // An emptied field leaves the stored port alone, so the operator can clear it before typing
    // another.
    if (testo.isEmpty())
        return;
    bool numero = false;
    // Read by the default locale's rules for decimals. With the usual rounding mode a value of
    // 20.5 becomes 20 and 21.5 becomes 22.
    const double valore = QLocale().toDouble(testo, &numero);
    if (!numero) {
        cmbFTPServerPort->setEditText(QStringLiteral("21"));
        return;
    }
    // halves to the even neighbour; a number no port can be keeps the port stored (the step refuses it)
    const double intero = std::nearbyint(valore);
    // Checked before the cast, which is undefined for a value outside qint32. The bounds are those
    // of the type: 70000 is stored, 3000000000 is not.
    if (intero >= std::numeric_limits<qint32>::min() && intero <= std::numeric_limits<qint32>::max())
        mudtSettaggi.FTPServerPort = qint32(intero);
}

// The rows are saved first, so that the text window opens on them as they stand; if that fails
// nothing is opened. The list is read again even when Modifica fails, so it shows what the file
// now holds.
void frmConfigurazioneGuidata::cmdFTPEdit_Click()
{
    if (!SalvaListaFTP())
        return;
    setEnabled(false);
    const auto riattiva = qScopeGuard([this] { setEnabled(true); });
    QString errore;
    if (!frmTestoListaFtp::Modifica(CartellaProgramma() + QStringLiteral("/ListFtp.txt"), errore))
        Operatore::Chiedi({Titolo, errore, QMessageBox::Warning, QMessageBox::Ok});
    CaricaListaFTP();
}
