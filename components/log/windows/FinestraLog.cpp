/*
 * Shows log records as rows of a two-column table and lets a popup menu control filter, row limit,
 * grid and messages. Rows arrive in two ways: live, through the signals connected in Osserva,
 * which end in AggiungiRiga; or in bulk, when Ricarica has CaricaLogInLista read the file and call
 * AccodaRiga. Changing the filter or the limit goes through Ricarica, so the rows are rebuilt from
 * the file and not from what the table happens to hold.
 */
#include "components/log/windows/FinestraLog.h"

#include "common/LogTipiEventi.h"
#include "components/log/FormatoLog.h"
#include "components/log/ObjLogs.h"
#include "components/log/windows/CaricaLogInLista.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

namespace {

// At 96 dots per inch a pixel is 15 twips. The divisions are whole: 2400 twips become 160 pixels
// and 20000 become 1333.
constexpr int twipsPerPixel = 15;

QIcon DisegnaIcona(const QColor& colore, const QString& segno)
{
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colore);
    p.setPen(colore.darker());
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(Qt::white);
    QFont carattere = p.font();
    carattere.setBold(true);
    carattere.setPixelSize(11);
    p.setFont(carattere);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, segno);
    return QIcon(immagine);
}

} // namespace

FinestraLog::FinestraLog(const Didascalie& didascalie, QWidget* parent) : QWidget(parent)
{
    // The order matters: AccodaRiga takes icon number 1 from the first place, up to 4 from the
    // last.
    m_icone = {DisegnaIcona(QColor(0, 90, 200), QStringLiteral("i")),
               DisegnaIcona(QColor(220, 160, 0), QStringLiteral("!")),
               DisegnaIcona(QColor(200, 0, 0), QStringLiteral("x")),
               DisegnaIcona(QColor(120, 120, 120), QStringLiteral("?"))};

    m_lista = new QTableWidget(0, 2, this);
    m_lista->setObjectName(QStringLiteral("LstVwLog"));
    m_lista->setHorizontalHeaderLabels({QStringLiteral("Data ed ora"), QStringLiteral("Descrizione")});
    m_lista->setColumnWidth(0, 2400 / twipsPerPixel);
    m_lista->setColumnWidth(1, 20000 / twipsPerPixel);
    m_lista->horizontalHeader()->setHighlightSections(false);
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setShowGrid(false);
    m_lista->setWordWrap(false);
    m_lista->setIconSize(QSize(16, 16));
    // The table itself offers no menu on a right click; the event filter below opens it instead.
    m_lista->setContextMenuPolicy(Qt::NoContextMenu);
    QFont carattere(QStringLiteral("Courier"));
    carattere.setPointSizeF(9.75);
    m_lista->setFont(carattere);
    // Mouse events of a table go to its viewport, so a filter on the table alone would miss them.
    m_lista->viewport()->installEventFilter(this);

    // The menu comes after the table, because the grid entry is connected to it.
    CreaMenu(didascalie);
}

void FinestraLog::Osserva(const ObjLogs& log)
{
    // Naming this window as the context ends the connection when the window is destroyed, so the
    // lambda cannot run on a dead object.
    connect(&log, &ObjLogs::RigaLog, this, [this](const QString& ora, const QString& testo, int tipo) {
        const int icona = IconaPerTipo(tipo);
        // The filter looks at the number of the icon, while the tooltip is made from the type as
        // it arrived.
        if (Passa(icona))
            AggiungiRiga(ora, testo, icona, SuggerimentoPerTipo(tipo));
    });
    connect(&log, &ObjLogs::RecordLogMostrato, this, &FinestraLog::MostraRecord);
    connect(&log, &ObjLogs::RigaAvvisoLog, this, [this](const QString& ora, const QString& testo) {
        // These rows skip the filter and appear whichever events are chosen.
        AggiungiRiga(ora, testo, lgmAvviso, SuggerimentoPerTipo(lgmAvviso));
    });
    connect(&log, &ObjLogs::FileLogRiaperto, this, [this](const QString& caption, const QString& file) {
        setTag(file);
        setWindowTitle(caption);
    });
    connect(&log, &ObjLogs::RidisegnoLog, this, &FinestraLog::Ridisegna);
}

// After each record: the title follows the caption, and a blocking message holds the log until it is closed.
void FinestraLog::MostraRecord(const QString& caption, const QString& titoloMessaggio, const QString& testo)
{
    setWindowTitle(caption);
    if (m_messaggiBloccanti) {
        QMessageBox messaggio(QMessageBox::Information, titoloMessaggio, testo, QMessageBox::Ok);
        // By default a message box guesses the format, and text that looks like markup would be
        // rendered instead of shown as written.
        messaggio.setTextFormat(Qt::PlainText);
        messaggio.exec();
    }
}

bool FinestraLog::Tutti() const
{
    return m_tutti->isChecked();
}

bool FinestraLog::Passa(int tipo) const
{
    // Type 1 and lower pass only when all events are chosen; warnings, errors and higher numbers
    // pass in either case.
    return Tutti() || tipo > 1;
}

void FinestraLog::AggiungiRiga(const QString& ora, const QString& testo, int icona, const QString& suggerimento)
{
    AccodaRiga(ora, testo, icona, suggerimento);
    const int riga = m_lista->rowCount() - 1;
    m_lista->selectRow(riga);
    Ridisegna();
    m_lista->scrollToItem(m_lista->item(riga, 0));
    // Trimming comes last and from the top, so the oldest rows go: with a limit of 100, adding row
    // 101 removes row 0. The limit is kept at zero or more because an empty table still has more
    // rows than a negative limit, and the loop would not end.
    while (m_lista->rowCount() > qMax<int>(m_numeroRighe, 0))
        m_lista->removeRow(0);
}

// Adds a row without selecting, scrolling or trimming. The loader relies on this, since it has
// already cut the records to the limit and selects once at the end.
void FinestraLog::AccodaRiga(const QString& ora, const QString& testo, int icona, const QString& suggerimento)
{
    const int riga = m_lista->rowCount();
    m_lista->insertRow(riga);
    // The number is forced into 1 to 4 before it becomes an index: 0 takes the first icon and 9
    // the fourth.
    auto* voceOra = new QTableWidgetItem(m_icone[static_cast<size_t>(qBound(1, icona, 4) - 1)], ora);
    auto* voceTesto = new QTableWidgetItem(testo);
    for (QTableWidgetItem* voce : {voceOra, voceTesto}) {
        // The flags are replaced as a whole, so editing and dragging are off for each cell.
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        voce->setToolTip(suggerimento);
    }
    // The table takes ownership of both items and deletes them with their row.
    m_lista->setItem(riga, 0, voceOra);
    m_lista->setItem(riga, 1, voceTesto);
}

void FinestraLog::SvuotaLista()
{
    m_lista->setRowCount(0);
}

void FinestraLog::Ridisegna()
{
    m_lista->viewport()->update();
}

void FinestraLog::Ricarica()
{
    CaricaLogInLista(m_fileLog, m_nomeApplicazione, *this, Tutti());
}

int FinestraLog::IconaPerTipo(int tipo)
{
    return FormatoLog::TipoMostrato(tipo);
}

QString FinestraLog::SuggerimentoPerTipo(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("Informazione");
    case 2:
        return QStringLiteral("Avviso");
    case 3:
        return QStringLiteral("Errore");
    default:
        return QStringLiteral("Sconosciuto: ") + QString::number(tipo);
    }
}

void FinestraLog::closeEvent(QCloseEvent* evento)
{
    // The base class decides first; Scaricata goes out only for a close that was accepted.
    QWidget::closeEvent(evento);
    if (evento->isAccepted())
        emit Scaricata(this);
}

// The list fills the client area unless that is too small to hold it.
void FinestraLog::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // The limits come to 40 pixels in width and 20 in height; below either the list keeps its last
    // geometry.
    if (width() >= 600 / twipsPerPixel && height() >= 300 / twipsPerPixel)
        m_lista->setGeometry(rect());
}

bool FinestraLog::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_lista->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::RightButton)
            MostraMenu(mouse->position().toPoint());
    }
    // The click is not consumed, so the table still handles it after the menu has been asked for.
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraLog::CreaMenu(const Didascalie& didascalie)
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuPopUp"));

    connect(NuovaVoce(m_menu, QStringLiteral("mnuPulisciLista"), QStringLiteral("Pulisci lista")),
            &QAction::triggered, this, &FinestraLog::SvuotaLista);
    connect(NuovaVoce(m_menu, QStringLiteral("mnuRicaricaFile"), QStringLiteral("Ricarica file")),
            &QAction::triggered, this, &FinestraLog::Ricarica);
    m_griglia = NuovaVoce(m_menu, QStringLiteral("mnuVisualizzaGriglia"), QStringLiteral("Visualizza griglia"));
    m_griglia->setCheckable(true);
    connect(m_griglia, &QAction::triggered, m_lista, &QTableWidget::setShowGrid);

    QMenu* numero = m_menu->addMenu(QStringLiteral("Numero eventi"));
    numero->menuAction()->setObjectName(QStringLiteral("mnuNumeroEventi"));
    auto* elementi = new QActionGroup(this);
    // The largest choice, 32000, still fits in the 16-bit type, which ends at 32767.
    const struct { const char* testo; qint16 righe; } scelte[] = {
        {"100 righe", 100}, {"200 righe", 200}, {"300 righe", 300},
        {"400 righe", 400}, {"500 righe", 500}, {"Il massimo possibile", 32000}};
    for (int i = 0; i < 6; ++i) {
        QAction* voce = NuovaVoce(numero, QStringLiteral("mnuElementi%1").arg(i), QString::fromUtf8(scelte[i].testo));
        voce->setCheckable(true);
        // Setting a check mark in code does not emit triggered, so no file is loaded while the
        // menu is built.
        voce->setChecked(i == 0);
        elementi->addAction(voce);
        const qint16 righe = scelte[i].righe;
        // The number is captured by value because the table of choices is gone once this method
        // returns.
        connect(voce, &QAction::triggered, this, [this, righe] {
            m_numeroRighe = righe;
            Ricarica();
        });
    }

    m_menu->addSeparator()->setObjectName(QStringLiteral("mnuLinea1"));
    QMenu* tipi = m_menu->addMenu(didascalie.tipiEventi);
    tipi->menuAction()->setObjectName(QStringLiteral("mnuTipiEventi"));
    // An action group is exclusive by default, so choosing one entry clears the other.
    auto* tipoEvento = new QActionGroup(this);
    m_tutti = NuovaVoce(tipi, QStringLiteral("mnuTipoEvento0"), QStringLiteral("Tutti"));
    QAction* avvisi = NuovaVoce(tipi, QStringLiteral("mnuTipoEvento1"), didascalie.avvisiEErrori);
    for (QAction* voce : {m_tutti, avvisi}) {
        voce->setCheckable(true);
        tipoEvento->addAction(voce);
        connect(voce, &QAction::triggered, this, &FinestraLog::Ricarica);
    }
    // A new window starts with warnings and errors only; Tutti() is false until the user picks the
    // other entry.
    avvisi->setChecked(true);

    m_menu->addSeparator()->setObjectName(QStringLiteral("mnuLinea2"));
    if (didascalie.primoPiano) {
        QAction* primoPiano = NuovaVoce(m_menu, QStringLiteral("mnuPrimoPiano"), QStringLiteral("In primo piano"));
        primoPiano->setCheckable(true);
        connect(primoPiano, &QAction::triggered, this, &FinestraLog::ImpostaPrimoPiano);
    }
    m_messaggi = NuovaVoce(m_menu, QStringLiteral("mnuMessaggiBloccanti"), QStringLiteral("Messaggi bloccanti"));
    m_messaggi->setCheckable(true);
    connect(m_messaggi, &QAction::triggered, this, [this](bool selezionata) { m_messaggiBloccanti = selezionata; });
    connect(NuovaVoce(m_menu, QStringLiteral("mnuAggiorna"), QStringLiteral("Aggiorna")), &QAction::triggered, this,
            &FinestraLog::Ridisegna);
}

QAction* FinestraLog::NuovaVoce(QMenu* menu, const QString& nome, const QString& testo)
{
    QAction* voce = menu->addAction(testo);
    voce->setObjectName(nome);
    return voce;
}

// The check marks follow the list's state before the menu shows.
void FinestraLog::MostraMenu(const QPoint& posizione)
{
    // The slots hang on triggered, which setChecked does not emit, so bringing the marks up to
    // date changes nothing in the list.
    m_griglia->setChecked(m_lista->showGrid());
    m_messaggi->setChecked(m_messaggiBloccanti);
    // The click position is relative to the viewport and not to the window, so it is mapped from
    // there.
    m_menu->popup(m_lista->viewport()->mapToGlobal(posizione));
}

// Topmost or not, at the same place and size, shown without taking the focus.
void FinestraLog::ImpostaPrimoPiano(bool primoPiano)
{
    // Changing a window flag hides the window and can move it, hence the saved geometry and the
    // show at the end.
    const QRect posizione = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, primoPiano);
    setGeometry(posizione);
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
}
