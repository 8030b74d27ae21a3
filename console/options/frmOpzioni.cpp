// The options dialog: loading, the keyboard, the buttons and the change watch.
#include "console/options/frmOpzioni.h"

#include "common/Versione.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/ListeOre.h"
#include "console/options/OrariFtp.h"
#include "console/options/ProvaConnessioneFtp.h"
#include "console/options/WebUpdate.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/ConfiguraLayout.h"
#include "console/startup/DichiarazioniAPI.h"
#include "console/startup/GestioneErrori.h"
#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/ObjVelmora.h"
#include "platform/widgets/CentraForm.h"
#include "platform/widgets/Clessidra.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>


frmOpzioni::frmOpzioni(QWidget* parent)
    : QDialog(parent), ControlliImpostazioni(this, {ListeImpostazioni::Modulo::Opzioni, true, true, false, false, false})
{
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni ..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    CreaControlli();
    connect(chkMessaggiClasseServer, &QCheckBox::toggled, this,
            [this](bool spuntata) { mudtSettaggi.MessaggiClasseServer = spuntata; });
    // No pointer is kept because the object is a child of lvwFile, which deletes it.
    new ProvaConnessioneFtp::OrdinamentoElencoFile(lvwFile);
    // The image paths are not compared with the settings record, so a flag of their own tells the
    // timer that they changed.
    connect(grigliaPercorsi, &GrigliaPercorsiImmagini::ListaModificata, this, [this] { m_listaFileChange = true; });
    cmdFtpElimina->setEnabled(false);

    // Changes are found by looking twice a second, not by a signal from each control, so Applica
    // can light up half a second after an edit.
    TimerOpzioni.setInterval(500);
    connect(&TimerOpzioni, &QTimer::timeout, this, &frmOpzioni::TimerOpzioni_Timer);
    connect(cmdOk, &QPushButton::clicked, this, &frmOpzioni::cmdOk_Click);
    connect(cmdApplica, &QPushButton::clicked, this, &frmOpzioni::cmdApplica_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    cmdApplica->setEnabled(false);
    // Ctrl+Tab reaches the form before the tab strip under the focus would take it
    qApp->installEventFilter(this);

    Form_Load();
}

frmOpzioni::~frmOpzioni()
{
    TimerOpzioni.stop();
    // The application object outlives the dialog, so the filter set in the constructor is taken
    // off here.
    qApp->removeEventFilter(this);
}

void frmOpzioni::Form_Load()
{
    const Settaggi& r = udtSettaggi;
    // The copy is complete before any control is filled, since the handlers write into it while
    // the loading goes on.
    mudtSettaggi = r;

    CaricaListeStampanti(r);
    txtSiglaCliente->setText(r.SiglaCliente);
    chkMessaggiClasseServer->setChecked(r.MessaggiClasseServer);
    ListeOre::Carica(lstIntervalloRiavvioWindows, ListeOre::Tipo::RiavvioWindows, r.IntervalloRivvioWindows);
    CaricaPercorsiAmbiente(r);
    CaricaListaPercorsiImmagini();
    webUpdate->CaricaImpstazioniWebUpdate(r);
    CaricaFtpClient(r, r);
    orariFtp->Blocca();
    // Without mobjVelmora the services are loaded with an empty list of RAS connections.
    CaricaServizi(r, mobjVelmora ? mobjVelmora->ProprietaRAS()->ConnessioniRas() : QString());

    // what the handlers wrote while the controls were set is dropped: the copy starts equal to the record
    mudtSettaggi = udtSettaggi;
    // Lowered after the grid has been loaded and before the timer starts, so that opening the
    // dialog does not by itself enable Applica.
    m_listaFileChange = false;

    for (QTabWidget* strip :
         {TabStripOpzioni, TabStripAvanzate, TabStripProprietaFtp, TabStripProprietaFax, TabStripProprietaEmail})
        strip->setCurrentIndex(0);
    lblTitolo->setText(QStringLiteral("Velmora 5"));
    // each number as it is, without leading zeros
    lblVersione->setText(QStringLiteral(" Versione: %1.%2.%3").arg(Versione::Major).arg(Versione::Minor).arg(Versione::Revision));
    TimerOpzioni.start();
    EnableCloseButton(this, false);
    // every main tab in view
    setMinimumWidth(TabStripOpzioni->tabBar()->sizeHint().width() + 48);
    // The size has to be settled first, because centring depends on it.
    adjustSize();
    CentraForm(this);
}

// Finds a page by its "chiave" property, so callers do not depend on the order of the tabs. With
// no match the current page stays and the result is false.
bool frmOpzioni::SelezionaScheda(QTabWidget* strip, const QString& chiave)
{
    for (int i = 0; i < strip->count(); ++i)
        if (strip->widget(i)->property("chiave").toString() == chiave) {
            strip->setCurrentIndex(i);
            return true;
        }
    return false;
}

bool frmOpzioni::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The filter sits on the application and sees the keys of every window, hence the tests for
    // this dialog being active and owning the widget. isWidgetType() also guards the cast below,
    // since key events pass through window objects that are not widgets.
    if (evento->type() == QEvent::KeyPress && oggetto->isWidgetType() && isActiveWindow()) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        auto* widget = static_cast<QWidget*>(oggetto);
        // Qt reports Shift+Tab as Key_Backtab, so both keys have to be caught.
        const bool tab = tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab;
        if (tab && (tasto->modifiers() & Qt::ControlModifier) && (widget == this || isAncestorOf(widget))) {
            keyPressEvent(tasto);
            // The key has been dealt with; passing it on could switch a second tab strip, the one
            // that holds the focus.
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmOpzioni::keyPressEvent(QKeyEvent* evento)
{
    // The keypad flag is removed so that the exact comparison with Ctrl alone still holds.
    const Qt::KeyboardModifiers m = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->key() == Qt::Key_Tab && m == Qt::ControlModifier) {
        // The remainder wraps from the last tab to the first: with six tabs, index 5 gives 6 % 6 =
        // 0.
        TabStripOpzioni->setCurrentIndex((TabStripOpzioni->currentIndex() + 1) % TabStripOpzioni->count());
        evento->accept();
        return;
    }
    if ((evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab) && (m & Qt::ControlModifier)) {
        evento->accept();   // Ctrl+Shift+Tab: nothing
        return;
    }
    // The other keys keep the usual dialog behaviour, such as Escape for reject.
    QDialog::keyPressEvent(evento);
}

// Confirms the grid, checks everything, then saves the record, the FTP list and the image paths,
// and last applies the settings to the server and the layout. Nothing is saved before both checks
// pass, and the server is reached only after the saves before it have succeeded.
bool frmOpzioni::Salva()
{
    Clessidra clessidra;
    grigliaPercorsi->ConfermaModifiche();
    if (!ControllaudtSettaggi() || !ControllaPercorsiImmagini())
        return false;
    // SalvaSettaggi takes no argument, so the shared record is replaced before the call and the
    // old one kept to go back to. After a failure the copy differs from the record again, which is
    // how the timer still sees unsaved edits.
    const Settaggi precedenti = udtSettaggi;
    udtSettaggi = mudtSettaggi;
    if (!SalvaSettaggi()) {
        // the record stays as it was saved: the dialog keeps the edits for another try
        udtSettaggi = precedenti;
        return false;
    }
    // From here on the new record stays in place, even when this step or a later one fails.
    if (!SalvaListaFTP())
        return false;
    // The flag is lowered after the step that saves the paths, so the timer does not take saved
    // paths for new edits.
    const bool fatto = GestioneErrori::EseguiPassi(QStringLiteral("frmOpzioni"), QStringLiteral("Salva"),
                                                   {[this] { SalvaListaPercorsiImmagini(); },
                                                    [this] { m_listaFileChange = false; },
                                                    [] { ApplicaSettaggiAlServer(); },
                                                    [] { ConfiguraLayout(); }});
    return fatto;
}

void frmOpzioni::cmdOk_Click()
{
    // When saving fails the dialog stays open with the edits in it.
    if (Salva())
        accept();
}

void frmOpzioni::cmdApplica_Click()
{
    // The button goes off before saving and stays off on success, until the timer finds a new
    // difference. After a failure it returns to the state it had.
    const bool abilitato = cmdApplica->isEnabled();
    cmdApplica->setEnabled(false);
    if (!Salva())
        cmdApplica->setEnabled(abilitato);
}

void frmOpzioni::CaricaListaPercorsiImmagini()
{
    std::vector<RigaPercorso> righe;
    // With no server object or no path list the grid is still loaded, with no rows, so nothing
    // from an earlier load stays in it.
    if (mobjVelmora)
        if (const ColPercorsiImmagini* percorsi = mobjVelmora->PercorsiImmagini())
            for (const auto& percorso : *percorsi)
                righe.push_back({percorso->ControllaPercorso(), percorso->PercorsoImmagini()});
    grigliaPercorsi->Carica(std::move(righe));
}

void frmOpzioni::SalvaListaPercorsiImmagini()
{
    ColPercorsiImmagini* percorsi = mobjVelmora ? mobjVelmora->PercorsiImmagini() : nullptr;
    if (!percorsi)
        return;
    // every row was checked before: the list is replaced whole
    percorsi->RemoveAllPercorsi();
    const auto& righe = grigliaPercorsi->Righe();
    // Rows are read from index 1 and those without a path are skipped, so a blank row does not
    // become an entry. Comparing n with size() also copes with an empty vector.
    for (size_t n = 1; n < righe.size(); ++n) {
        if (righe[n].percorso.isEmpty())
            continue;
        auto percorso = std::make_shared<ObjPercorsoImmagini>();
        percorso->setPercorsoImmagini(righe[n].percorso);
        percorsi->AddPercorso(percorso);
    }
    // Called once, after the list has been filled again, so the whole new list is saved together.
    percorsi->SalvaPercorsi();
}

void frmOpzioni::TimerOpzioni_Timer()
{
    // This only switches Applica on: setting a value back by hand does not switch it off. An edit
    // counts when Settaggi's comparison sees it or the path flag is up.
    if (!(mudtSettaggi == udtSettaggi) || m_listaFileChange)
        cmdApplica->setEnabled(true);
    // The delete button follows the selection at each tick, so it can lag behind a click by up to
    // half a second.
    cmdFtpElimina->setEnabled(!lvwFTPFile->selectedItems().isEmpty());
}
