// The wizard's shell: loading, the steps Next and Back walk, Finish, Cancel and the ends of the session.
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "common/VelmoraError.h"
#include "components/dialup/ObjRas.h"
#include "console/mainwindow/InibizioneArresto.h"
#include "console/mainwindow/SegnaliTerminazione.h"
#include "console/options/EditoriTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/ListeOre.h"
#include "console/options/OrariFtp.h"
#include "console/options/WebUpdate.h"
#include "console/startup/Comuni.h"
#include "console/startup/DichiarazioniAPI.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/Operatore.h"
#include "platform/system/MacchinaLocale.h"
#include "platform/widgets/CentraForm.h"
#include "platform/widgets/Clessidra.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSessionManager>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

const QString Titolo = QStringLiteral("Velmora 5");
// Steps count from 1 and the pages of Transition from 0, so step 18 is page 17.
constexpr int UltimoPasso = 18;

// The machine's local addresses, the one used by default first.
QStringList IndirizziLocali()
{
    QStringList indirizzi;
    const QString predefinito = MacchinaLocale::GetLocalAddress();
    if (!predefinito.isEmpty())
        indirizzi << predefinito;
    // Loopback addresses are held back to come last: with A as the default and interfaces giving
    // loopback L, then A, then B, the result is A, B, L.
    QStringList anello;
    for (const QNetworkInterface& scheda : QNetworkInterface::allInterfaces()) {
        if (!scheda.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& voce : scheda.addressEntries()) {
            const QHostAddress indirizzo = voce.ip();
            if (indirizzo.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            QStringList& lista = indirizzo.isLoopback() ? anello : indirizzi;
            // Both lists are searched because the default may itself be a loopback address, and
            // then it already stands in the first one.
            if (!indirizzi.contains(indirizzo.toString()) && !anello.contains(indirizzo.toString()))
                lista << indirizzo.toString();
        }
    }
    return indirizzi + anello;
}

} // namespace

// Creates the controls, connects them and loads the settings last. The field handlers shown here
// write into the working copy mudtSettaggi, which Finish puts in place of udtSettaggi. segnali may
// be null; the other two announcements of the session's end are connected all the same.
frmConfigurazioneGuidata::frmConfigurazioneGuidata(SegnaliTerminazione* segnali)
    : QDialog(nullptr),
      ControlliImpostazioni(this, {ListeImpostazioni::Modulo::Procedura, false, false, true, true, true})
{
    setObjectName(QStringLiteral("frmConfigurazioneGuidata"));
    setWindowTitle(QStringLiteral("Configurazione guidata"));
    setModal(false);
    CreaControlli();

    EditoriTesto::Copia(txtDirectoryFTPServer, [this](const QString& t) { mudtSettaggi.FTPServerPercorsoRoot = t; });
    Sfoglia(cmdDirectoryFTPServer, txtDirectoryFTPServer, "Scegli la directory di root del FTP server");
    connect(cmbFTPServerLocalAddress, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { mudtSettaggi.FTPServerLocalAddress = t; });
    connect(cmbFTPServerPort, &QComboBox::currentTextChanged, this, &frmConfigurazioneGuidata::cmbFTPServerPort_Change);
    EditoriTesto::Copia(txtFTPServerUser, [this](const QString& t) { mudtSettaggi.FTPServerNomeUtente = t; });
    connect(txtFTPServerPassword, &CasellaPassword::PasswordCambiata, this,
            [this](const QString& p) { mudtSettaggi.FTPServerPasswordUtente = p; });
    EditoriTesto::Copia(txtFTPServerWelcomeMessage,
                        [this](const QString& t) { mudtSettaggi.FTPServerWelcomeMessage = t; });
    EditoriTesto::Copia(txtFTPServerQuitMessage, [this](const QString& t) { mudtSettaggi.FTPServerQuitMessage = t; });
    connect(lstvwClientiExport, &QListWidget::itemChanged, this, &frmConfigurazioneGuidata::lstvwClientiExport_ItemCheck);
    connect(cmdCreaFormatiPersonalizzato, &QPushButton::clicked, this,
            &frmConfigurazioneGuidata::cmdCreaFormatiPersonalizzato_Click);
    connect(cmdFTPEdit, &QPushButton::clicked, this, &frmConfigurazioneGuidata::cmdFTPEdit_Click);
    connect(cmdAvanti, &QPushButton::clicked, this, &frmConfigurazioneGuidata::cmdAvanti_Click);
    connect(cmdIndietro, &QPushButton::clicked, this, &frmConfigurazioneGuidata::cmdIndietro_Click);
    connect(cmdFine, &QPushButton::clicked, this, &frmConfigurazioneGuidata::cmdFine_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmConfigurazioneGuidata::cmdAnnulla_Click);
    connect(cmdOpzioniInstallazioni, &QPushButton::clicked, this,
            &frmConfigurazioneGuidata::cmdOpzioniInstallazioni_Click);
    TimerCheck.setInterval(250);
    connect(&TimerCheck, &QTimer::timeout, this, &frmConfigurazioneGuidata::TimerCheck_Timer);

    // the end of the session: the signals, logind's announcement, the session manager
    if (segnali)
        connect(segnali, &SegnaliTerminazione::Richiesta, this, [this] { Form_QueryUnload(2); });
    // More than one source may announce the same end. The first hides the window, and
    // Form_QueryUnload then returns at once for the others.
    connect(new InibizioneArresto(this), &InibizioneArresto::Arresto, this, [this] { Form_QueryUnload(2); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Form_QueryUnload(2); });

    Form_Load();
}

frmConfigurazioneGuidata::~frmConfigurazioneGuidata()
{
    TimerCheck.stop();
}

// Fills the controls from the stored record, prepares the working copy and shows step 1. It runs
// after the connections are made, so filling a control can also run its change handler.
void frmConfigurazioneGuidata::Form_Load()
{
    const Settaggi& r = udtSettaggi;
    mudtSettaggi = r;
    CaricaListeStampanti(r);
    // The answer decides whether the walk includes step 2, the page with this list.
    blnPersonalizzaFormati = CaricaListaClientiExport();
    txtSiglaCliente->setText(r.SiglaCliente);
    ListeOre::Carica(lstIntervalloRiavvioWindows, ListeOre::Tipo::RiavvioWindows, r.IntervalloRivvioWindows);
    txtDirectoryFTPServer->setText(r.FTPServerPercorsoRoot);
    CaricaPercorsiAmbiente(r);
    CaricaPercorsiImmagini();
    webUpdate->CaricaImpstazioniWebUpdate(r);
    CaricaFTPServer(r);
    // the FTP client's fixed schedule goes into the working copy only: the record keeps the stored one until
    // Finish
    orariFtp->ConfiguraFTPServerClient(mudtSettaggi);
    CaricaFtpClient(r, mudtSettaggi);
    CaricaServizi(r, ObjRas().EnumRasEntries());

    // Filling the controls may have run handlers that write into the working copy. It is taken
    // afresh from the record, and the fixed schedule, lost with that, is applied again.
    mudtSettaggi = udtSettaggi;
    orariFtp->ConfiguraFTPServerClient(mudtSettaggi);
    bytPasso = 1;
    Transition->setCurrentIndex(0);
    if (udtSettaggi.SiglaCliente.endsWith(QLatin1Char(';')))
        udtSettaggi.SiglaCliente.chop(1);
    setWindowTitle(QStringLiteral("Configurazione guidata di ") + Titolo);
    lblTitolo->setText(Titolo);
    TimerCheck.start();
    EnableCloseButton(this, false);
    // the image folders' command bar whole
    setMinimumWidth(720);
    adjustSize();
    CentraForm(this);
}

void frmConfigurazioneGuidata::CaricaFTPServer(const Settaggi& r)
{
    // Adding items to an empty combo box selects the first, here the default address. The stored
    // address is therefore set after them, and it need not be one of the list.
    cmbFTPServerLocalAddress->addItems(IndirizziLocali());
    cmbFTPServerLocalAddress->setEditText(r.FTPServerLocalAddress);
    cmbFTPServerPort->setEditText(QString::number(r.FTPServerPort));
    txtFTPServerUser->setText(r.FTPServerNomeUtente);
    txtFTPServerPassword->MostraMemorizzata(r.FTPServerPasswordUtente);
    txtFTPServerWelcomeMessage->setText(r.FTPServerWelcomeMessage);
    txtFTPServerQuitMessage->setText(r.FTPServerQuitMessage);
}

// Shows the page of bytPasso, which the caller has already moved. Only a step forward onto the
// last page swaps Next for Finish; cmdIndietro_Click undoes the swap.
void frmConfigurazioneGuidata::MostraPasso(bool avanti)
{
    Transition->setCurrentIndex(bytPasso - 1);
    // the lists of the pages entered are drawn afresh
    QWidget* elenco = nullptr;
    switch (bytPasso) {
    case 2: elenco = lstvwClientiExport; break;
    case 5: elenco = grigliaPercorsi; break;
    case 7: elenco = lvwFile; break;
    case 8: elenco = lvwFTPFile; break;
    default: break;
    }
    if (elenco)
        elenco->update();
    if (avanti && bytPasso == UltimoPasso) {
        cmdAvanti->setEnabled(false);
        cmdFine->setEnabled(true);
    }
}

// Moves on only once ConvaildaDati accepts the current step. When blnPersonalizzaFormati is false
// step 2 is passed over, so 1 leads to 3.
void frmConfigurazioneGuidata::cmdAvanti_Click()
{
    if (bytPasso >= UltimoPasso || !ConvaildaDati(true))
        return;
    ++bytPasso;
    cmdIndietro->setEnabled(true);
    if (bytPasso == 2 && !blnPersonalizzaFormati)
        bytPasso = 3;
    MostraPasso(true);
}

// Goes back without checking the data, so an incomplete page can be left. Step 2 is skipped here
// too, from 3 to 1, and Back is turned off after that skip so that it sees the final step.
void frmConfigurazioneGuidata::cmdIndietro_Click()
{
    if (bytPasso <= 1)
        return;
    --bytPasso;
    if (bytPasso == 2 && !blnPersonalizzaFormati)
        bytPasso = 1;
    if (bytPasso == 1)
        cmdIndietro->setEnabled(false);
    MostraPasso(false);
    // Undoes what the last step set. If the data of this page do not pass, TimerCheck_Timer turns
    // Next off again at its next tick.
    cmdAvanti->setEnabled(true);
    cmdFine->setEnabled(false);
}

// Keeps Next in line with the data four times a second. The last step is left out when turning it
// on, because MostraPasso has disabled Next there.
void frmConfigurazioneGuidata::TimerCheck_Timer()
{
    if (!ConvaildaDati(false))
        cmdAvanti->setEnabled(false);
    else if (bytPasso != UltimoPasso)
        cmdAvanti->setEnabled(true);
}

// Saves the settings, then the FTP list, then the image folders, each only if the one before
// succeeded. Tag becomes Ok and the window hides only after all three.
void frmConfigurazioneGuidata::cmdFine_Click()
{
    Clessidra clessidra;
    grigliaPercorsi->ConfermaModifiche();
    // SalvaSettaggi takes no argument, so the edits go into udtSettaggi before the call; this copy
    // lets a failed save put the record back.
    const Settaggi precedenti = udtSettaggi;
    udtSettaggi = mudtSettaggi;
    if (!SalvaSettaggi()) {
        // the wizard stays open with its edits, for another try or a cancel
        udtSettaggi = precedenti;
        Operatore::Chiedi({Titolo, QStringLiteral("Impossibile salvare le impostazioni"), QMessageBox::Warning,
                           QMessageBox::Ok});
        return;
    }
    if (!SalvaListaFTP() || !SalvaPercorsiImmagini())
        return;
    Tag = QStringLiteral("Ok");
    hide();
}

void frmConfigurazioneGuidata::cmdAnnulla_Click()
{
    if (!Form_QueryUnload(1))
        hide();
}

// QDialog calls this on Escape. It leads to the same question as the Cancel button, and does
// nothing while that button is disabled.
void frmConfigurazioneGuidata::reject()
{
    if (cmdAnnulla->isEnabled())
        cmdAnnulla_Click();
}

void frmConfigurazioneGuidata::closeEvent(QCloseEvent* evento)
{
    // the window's own close does nothing; a close asked by the program is a cancel
    evento->ignore();
    if (!evento->spontaneous() && !Form_QueryUnload(3))
        hide();
}

// Returns true when the caller must not hide the window: mode 0 is refused, mode 2 has already
// hidden it, and the other modes ask the operator, who may decline. The callers here pass 1 for
// Cancel, 2 for the end of the session and 3 for a close asked by the program.
bool frmConfigurazioneGuidata::Form_QueryUnload(int UnloadMode)
{
    // Once hidden there is nothing to ask, and Tag keeps its outcome: a session ending after
    // Finish does not turn Ok into a cancel.
    if (!isVisible())
        return false;
    if (UnloadMode == 0)
        return true;
    if (UnloadMode == 2) {
        // the session ends whatever the wizard wants: it records so and gets out of the way
        Tag = QStringLiteral("Cancel by windows");
        hide();
        return true;
    }
    const auto risposta = Operatore::Chiedi(
        {Titolo, QStringLiteral("Sicuro di voler uscire dalla configurazione guidata di '") + Titolo + QStringLiteral("' ?"),
         QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel});
    if (risposta != QMessageBox::Ok)
        return true;
    Tag = QStringLiteral("Cancel");
    return false;
}

void frmConfigurazioneGuidata::cmdOpzioniInstallazioni_Click()
{
    try {
        mobjSetup.ShowSetup(CartellaProgramma(), Titolo);
    } catch (const VelmoraError& errore) {
        GestioneErrori::Segnala(objectName(), QStringLiteral("cmdOpzioniInstallazioni_Click"),
                                GestioneErrori::Descrizione(errore));
    }
    // Runs after a reported error too. The list is loaded again because its answer decides whether
    // Next and Back stop at step 2.
    blnPersonalizzaFormati = CaricaListaClientiExport();
}
