/*
 * Shows the installation window and turns the operator's clicks into calls on an Installazione
 * object, whose signals in turn update the widgets. That object is held by reference, so it must
 * outlive the window. Tree and list items carry only a number that points into its
 * SelezioneArchivio; the ticks there are the authority, and the items display them. The
 * constructor wires the signals, the first show event calls Carica and starts the timer for
 * Ricerca, and only Chiudi sets the flag that lets the window close.
 */
#include "components/setup/windows/frmSetup.h"

#include "components/setup/RicercaArchivio.h"
#include "platform/widgets/CentraForm.h"
#include "platform/widgets/IconaStandard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Under this role a tree item holds its node number, from 0, and a list item its table position,
// from 1.
constexpr int ruoloIndice = Qt::UserRole;

// ImgLstTree: 1 a top-level folder as first shown, 2 not ticked, 3 ticked; ImgLstFile: 1 not selected, 2 selected.
QIcon ImmagineCartella(int immagine)
{
    QStyle* stile = QApplication::style();
    switch (immagine) {
    case SelezioneArchivio::imgRadice: return stile->standardIcon(QStyle::SP_DriveHDIcon);
    case SelezioneArchivio::imgSpuntata: return stile->standardIcon(QStyle::SP_DirOpenIcon);
    // Any number other than 1 and 3 shows the closed folder.
    default: return stile->standardIcon(QStyle::SP_DirClosedIcon);
    }
}

QIcon ImmagineFile(bool selezionato)
{
    return QApplication::style()->standardIcon(selezionato ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileIcon);
}

QFrame* Linea(QWidget* genitore, const char* nome)
{
    auto* linea = new QFrame(genitore);
    linea->setObjectName(QString::fromLatin1(nome));
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    return linea;
}

// The hourglass goes while the operator reads a message box.
class PuntatoreNormale {
public:
    // Qt stacks override cursors: the arrow covers the hourglass, and the destructor uncovers it
    // again however the scope is left.
    PuntatoreNormale() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~PuntatoreNormale() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor stack twice for one push.
    PuntatoreNormale(const PuntatoreNormale&) = delete;
    PuntatoreNormale& operator=(const PuntatoreNormale&) = delete;
};

} // namespace

// With CustomizeWindowHint only the listed decorations are asked for, so the title bar gets no
// close button; this fits closeEvent, which refuses to close until Chiudi has run.
frmSetup::frmSetup(Installazione& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_setup(setup)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    resize(640, 480);

    auto* picBianca = new QFrame(this);
    picBianca->setObjectName(QStringLiteral("picBianca"));
    picBianca->setAutoFillBackground(true);
    QPalette bianco = picBianca->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    bianco.setColor(QPalette::WindowText, Qt::black);
    picBianca->setPalette(bianco);
    lblInstallazione = new QLabel(QStringLiteral("Velmora"), picBianca);
    lblInstallazione->setObjectName(QStringLiteral("lblInstallazione"));
    lblInstallazione->setTextFormat(Qt::PlainText);
    lblInstallazione->setFont(QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold, true));
    auto* testata = new QHBoxLayout(picBianca);
    testata->addWidget(IconaStandard(picBianca, QStyle::SP_ComputerIcon, "imgIconaSetup"));
    testata->addWidget(lblInstallazione, 1);
    testata->addWidget(IconaStandard(picBianca, QStyle::SP_DesktopIcon, "imgIconaApplicazione"));

    txtPercorsoFileZip = new QLineEdit(this);
    txtPercorsoFileZip->setObjectName(QStringLiteral("txtPercorsoFileZip"));
    // Filled by the CartellaArchivio signal; the operator chooses a folder through the button
    // beside it.
    txtPercorsoFileZip->setReadOnly(true);
    txtPercorsoFileZip->setAccessibleName(QStringLiteral("Percorso del file '") + QLatin1String(RicercaArchivio::NomeArchivio)
                                          + u'\'');
    cmbPercorsoFileZip = new QPushButton(QStringLiteral("..."), this);
    cmbPercorsoFileZip->setObjectName(QStringLiteral("cmbPercorsoFileZip"));
    cmbPercorsoFileZip->setAccessibleName(QStringLiteral("Seleziona percorso"));
    cmbPercorsoFileZip->setToolTip(QStringLiteral("Seleziona il percorso del file '")
                                   + QLatin1String(RicercaArchivio::NomeArchivio) + u'\'');
    auto* percorso = new QHBoxLayout;
    percorso->addWidget(txtPercorsoFileZip, 1);
    percorso->addWidget(cmbPercorsoFileZip);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setAccessibleName(QStringLiteral("Cartelle"));
    TreeView->setHeaderHidden(true);
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setAccessibleName(QStringLiteral("File"));
    ListView->setHeaderLabels({QStringLiteral("File")});
    ListView->setRootIsDecorated(false);
    auto* PaneTree = new QSplitter(Qt::Horizontal);
    PaneTree->setObjectName(QStringLiteral("PaneTree"));
    PaneTree->addWidget(TreeView);
    PaneTree->addWidget(ListView);
    lblMessaggi = new QLabel(QStringLiteral("Messaggi"));
    lblMessaggi->setObjectName(QStringLiteral("lblMessaggi"));
    lblMessaggi->setTextFormat(Qt::PlainText);
    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QStringLiteral("Avanzamento"));
    ProgressBar->setTextVisible(false);
    QPalette barra = ProgressBar->palette();
    barra.setColor(QPalette::Base, Qt::white);
    barra.setColor(QPalette::Window, Qt::white);
    barra.setColor(QPalette::Highlight, QColor(255, 128, 0));
    ProgressBar->setPalette(barra);
    auto* PaneMessaggi = new QWidget;
    PaneMessaggi->setObjectName(QStringLiteral("PaneMessaggi"));
    auto* messaggi = new QVBoxLayout(PaneMessaggi);
    messaggi->setContentsMargins(0, 0, 0, 0);
    messaggi->addWidget(lblMessaggi);
    messaggi->addWidget(ProgressBar);
    SSSplitter = new QSplitter(Qt::Vertical, this);
    SSSplitter->setObjectName(QStringLiteral("SSSplitter"));
    SSSplitter->addWidget(PaneTree);
    SSSplitter->addWidget(PaneMessaggi);
    // Extra height goes to the tree and list, not to the message pane.
    SSSplitter->setStretchFactor(0, 1);

    cmdInstalla = new QPushButton(QStringLiteral("&Installa"), this);
    cmdInstalla->setObjectName(QStringLiteral("cmdInstalla"));
    cmdAnnulla = new QPushButton(QStringLiteral("A&nnulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Keeps Enter from pressing either button through the dialog's auto-default handling.
    for (QPushButton* pulsante : {cmdInstalla, cmdAnnulla})
        pulsante->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdInstalla);
    pulsanti->addWidget(cmdAnnulla);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picBianca);
    layout->addWidget(Linea(this, "Line1"));
    layout->addLayout(percorso);
    layout->addWidget(Linea(this, "Line2"));
    layout->addWidget(SSSplitter, 1);
    layout->addLayout(pulsanti);

    // Started by the first show event and fires once, half a second later, so the window can
    // appear before Ricerca runs.
    TimerVerify.setObjectName(QStringLiteral("TimerVerify"));
    TimerVerify.setInterval(500);
    TimerVerify.setSingleShot(true);
    connect(&TimerVerify, &QTimer::timeout, &m_setup, &Installazione::Ricerca);

    connect(&m_setup, &Installazione::NomeApplicazioneCambiato, this, &frmSetup::MostraNome);
    // ShowSetup sets the name before this window exists, so a signal for it would have gone by
    // unheard; the current value is read instead.
    if (!m_setup.NomeApplicazione().isEmpty())
        MostraNome(m_setup.NomeApplicazione());
    // repaint draws the text at once, even when the sender goes on working without returning to
    // the event loop. Passing this as context ends the connection with the window, while the
    // sender lives on.
    connect(&m_setup, &Installazione::Messaggio, this, [this](const QString& testo) {
        lblMessaggi->setText(testo);
        lblMessaggi->repaint();
    });
    connect(&m_setup, &Installazione::CartellaArchivio, txtPercorsoFileZip, &QLineEdit::setText);
    connect(&m_setup, &Installazione::Comandi, this, [this](bool annulla, bool installa, bool cartella) {
        cmdAnnulla->setEnabled(annulla);
        cmdInstalla->setEnabled(installa);
        cmbPercorsoFileZip->setEnabled(cartella);
    });
    connect(&m_setup, &Installazione::Bloccata, SSSplitter, &QWidget::setDisabled);
    // true pushes a cursor and false pops one, so the signals have to come in pairs or the
    // hourglass would stay.
    connect(&m_setup, &Installazione::Occupata, this, [](bool occupata) {
        if (occupata)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(&m_setup, &Installazione::AlberoCaricato, this, &frmSetup::CaricaAlbero);
    connect(&m_setup, &Installazione::SpunteCambiate, this, &frmSetup::AggiornaSpunte);
    connect(&m_setup, &Installazione::ListaCambiata, this, &frmSetup::CaricaListaFile);
    connect(&m_setup, &Installazione::Avanzamento, this, [this](int valore, int massimo) {
        ProgressBar->setMaximum(massimo);
        ProgressBar->setValue(valore);
        ProgressBar->repaint();
    });
    connect(&m_setup, &Installazione::Avviso, this, &frmSetup::MostraAvviso);
    // The answer comes back through a bool reference, so the slot must run before the emit
    // returns; a queued call could not do that.
    connect(&m_setup, &Installazione::Domanda, this, &frmSetup::Chiedi, Qt::DirectConnection);
    connect(&m_setup, &Installazione::Completata, this, &frmSetup::Chiudi);

    connect(cmbPercorsoFileZip, &QPushButton::clicked, this, &frmSetup::cmbPercorsoFileZip_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmSetup::cmdAnnulla_Click);
    connect(cmdInstalla, &QPushButton::clicked, &m_setup, &Installazione::Installa);
    connect(TreeView, &QTreeWidget::itemChanged, this, &frmSetup::TreeView_ItemChanged);
    // The list is asked for by folder key, so the item's node number is first turned into its
    // Chiave.
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        m_setup.MostraCartella(m_setup.Selezione().Nodi()[size_t(item->data(0, ruoloIndice).toInt())].Chiave);
    });
    // Reopens the first top-level folder whenever it is collapsed; the other folders may be
    // closed.
    connect(TreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TreeView->topLevelItemCount() > 0 && item == TreeView->topLevelItem(0))
            item->setExpanded(true);
    });
    connect(ListView, &QTreeWidget::itemChanged, this, &frmSetup::ListView_ItemChanged);
}

// Returns an empty string when the operator cancels.
QString frmSetup::SelezionaCartella(QWidget* proprietario, const QString& prompt)
{
    return QFileDialog::getExistingDirectory(proprietario, prompt, QString(), QFileDialog::ShowDirsOnly);
}

void frmSetup::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A window can get further show events, for instance when it is restored; loading and the
    // timer belong to the first alone.
    if (m_caricato)
        return;
    // Set before Carica, so that a show event arriving while it runs returns above.
    m_caricato = true;
    m_setup.Carica();
    CentraForm(this);
    TimerVerify.start();
}

// A close request is refused until Chiudi has set m_chiusura, so a window-system command such as
// Alt+F4 does not end the dialog.
void frmSetup::closeEvent(QCloseEvent* evento)
{
    if (m_chiusura)
        QDialog::closeEvent(evento);
    else
        evento->ignore();
}

void frmSetup::reject()
{
    // Esc does not close the window
    if (m_chiusura)
        QDialog::reject();
}

void frmSetup::cmbPercorsoFileZip_Click()
{
    // A folder the object already holds is used without asking; the dialog opens only when there
    // is none. Cancelling it passes "" on to Elenca.
    QString cartella = m_setup.PrendiPercorsoTrovato();
    if (cartella.isEmpty())
        cartella = SelezionaCartella(this, QStringLiteral("Selezionare il percorso contenete il file '")
                                               + QLatin1String(RicercaArchivio::NomeArchivio) + u'\'');
    m_setup.Elenca(cartella);
}

void frmSetup::MostraNome(const QString& nome)
{
    setWindowTitle(QStringLiteral("Installazione di ") + nome);
    lblInstallazione->setText(nome);
}

void frmSetup::cmdAnnulla_Click()
{
    Chiudi();
}

// Common end of Annulla and of a completed installation. m_chiusura must be set before done, so
// that a close event raised by it is accepted. Both ways give Accepted, so the result does not
// tell them apart.
void frmSetup::Chiudi()
{
    m_chiusura = true;
    done(QDialog::Accepted);
}

void frmSetup::CaricaAlbero()
{
    // Building items changes them, and those changes would otherwise reach TreeView_ItemChanged,
    // even before an item has its node number.
    const QSignalBlocker blocco(TreeView);
    TreeView->clear();
    std::vector<QTreeWidgetItem*> voci;
    const auto& nodi = m_setup.Selezione().Nodi();
    for (size_t i = 0; i < nodi.size(); ++i) {
        const SelezioneArchivio::Nodo& nodo = nodi[i];
        // Nodes are numbered level by level, so a parent has the lower number and its item is
        // already in voci.
        auto* voce = nodo.Genitore < 0 ? new QTreeWidgetItem(TreeView) : new QTreeWidgetItem(voci[size_t(nodo.Genitore)]);
        voce->setText(0, nodo.Testo);
        voce->setData(0, ruoloIndice, int(i));
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voci.push_back(voce);
        if (nodo.Genitore < 0)
            voce->setExpanded(true);
    }
    AggiornaSpunte();
}

// Copies ticks and images from the selection into both views without rebuilding them. The blockers
// keep setCheckState from coming back as if the operator had ticked. The explicit stack may visit
// the tree in any order, since each item names its own node.
void frmSetup::AggiornaSpunte()
{
    {
        const QSignalBlocker blocco(TreeView);
        const auto& nodi = m_setup.Selezione().Nodi();
        std::vector<QTreeWidgetItem*> pila;
        for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
            pila.push_back(TreeView->topLevelItem(i));
        while (!pila.empty()) {
            QTreeWidgetItem* voce = pila.back();
            pila.pop_back();
            const SelezioneArchivio::Nodo& nodo = nodi[size_t(voce->data(0, ruoloIndice).toInt())];
            voce->setCheckState(0, nodo.Spuntato ? Qt::Checked : Qt::Unchecked);
            voce->setIcon(0, ImmagineCartella(nodo.Immagine));
            for (int f = 0; f < voce->childCount(); ++f)
                pila.push_back(voce->child(f));
        }
    }
    const QSignalBlocker blocco(ListView);
    const auto& file = m_setup.Selezione().mFileArchivio();
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* voce = ListView->topLevelItem(i);
        // Stored positions count from 1 but the QList from 0: position 4 is element 3.
        const bool selezionato = file.at(voce->data(0, ruoloIndice).toInt() - 1).Selezionato;
        voce->setCheckState(0, selezionato ? Qt::Checked : Qt::Unchecked);
        voce->setIcon(0, ImmagineFile(selezionato));
    }
}

// Lists the files lying directly in the folder, not those of its sub-folders; a key without files
// leaves the list empty. Each row keeps its table position, because row numbers start afresh for
// every folder.
void frmSetup::CaricaListaFile(const QString& cartella)
{
    const QSignalBlocker blocco(ListView);
    ListView->clear();
    const auto& file = m_setup.Selezione().mFileArchivio();
    for (const int posizione : m_setup.Selezione().FileCartella(cartella)) {
        const FileArchivio& f = file.at(posizione - 1);
        auto* voce = new QTreeWidgetItem(ListView);
        voce->setText(0, f.NomeFile);
        voce->setData(0, ruoloIndice, posizione);
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(0, f.Selezionato ? Qt::Checked : Qt::Unchecked);
        voce->setIcon(0, ImmagineFile(f.Selezionato));
    }
}

// itemChanged reports other changes besides ticks, so the item is compared with the selection.
// Ticking an unticked folder gives Checked against Spuntato false, which differs, and
// SpuntaCartella is called; equal states mean there is nothing to pass on. The SpunteCambiate
// signal leads to AggiornaSpunte, which brings the other folders and files into line.
void frmSetup::TreeView_ItemChanged(QTreeWidgetItem* item)
{
    const int nodo = item->data(0, ruoloIndice).toInt();
    if ((item->checkState(0) == Qt::Checked) == m_setup.Selezione().Nodi()[size_t(nodo)].Spuntato)
        return;
    TreeView->setCurrentItem(item);
    m_setup.SpuntaCartella(nodo, item->checkState(0) == Qt::Checked);
}

// Same comparison as for folders, but against the file's Selezionato, found at the stored position
// less one.
void frmSetup::ListView_ItemChanged(QTreeWidgetItem* item)
{
    const int posizione = item->data(0, ruoloIndice).toInt();
    if ((item->checkState(0) == Qt::Checked) == m_setup.Selezione().mFileArchivio().at(posizione - 1).Selezionato)
        return;
    ListView->setCurrentItem(item);
    m_setup.SpuntaFile(posizione, item->checkState(0) == Qt::Checked);
}

// exec returns only when the box is closed, and puntatore lives until then, so the hourglass comes
// back after the operator has read the text.
void frmSetup::MostraAvviso(const QString& testo, Installazione::Icona icona)
{
    const PuntatoreNormale puntatore;
    QMessageBox finestra(icona == Installazione::Icona::Errore ? QMessageBox::Critical : QMessageBox::Warning,
                         m_setup.NomeApplicazione(), testo, QMessageBox::Ok, this);
    // Keeps a "<" in a path or name from being taken as markup.
    finestra.setTextFormat(Qt::PlainText);
    finestra.exec();
}

void frmSetup::Chiedi(const QString& testo, bool& si)
{
    const PuntatoreNormale puntatore;
    QMessageBox finestra(QMessageBox::Question, m_setup.NomeApplicazione(), testo, QMessageBox::Yes | QMessageBox::No, this);
    finestra.setTextFormat(Qt::PlainText);
    // Changes only the label: the button stays the standard Yes, so exec still returns
    // QMessageBox::Yes.
    finestra.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    finestra.button(QMessageBox::No)->setText(QStringLiteral("No"));
    // Leaving the box in another way, such as with Esc, gives false.
    si = finestra.exec() == QMessageBox::Yes;
}
