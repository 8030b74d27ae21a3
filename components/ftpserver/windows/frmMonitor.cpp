/*
 * Shows FTP sessions as rows of a list and the server's state in a bottom bar and a tray icon,
 * with the pictures painted in code. A row is found by searching the id column, so NuovaRiga has
 * to run before the setters for that id can have an effect. The band's setters write straight into
 * labels and its text getters read them back. The log pane exists just while it is shown, and the
 * tool bar button and VisualizzaLog keep each other in step.
 */
#include "components/ftpserver/windows/frmMonitor.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "common/Cp1252.h"

namespace {

// Compared before a row is added, so the list can hold 41: at 40 rows nothing is dropped and the
// new one makes 41, at 41 the first goes and the count stays there.
constexpr int RigheMassime = 40;

// Indexed by the row's picture number, 1 to 7; entry 0 is a filler. The order must match the
// colours in IconaStato. The texts are read as UTF-8 because of the accented letters.
const char* const Suggerimenti[] = {
    "",
    "Connessione in corso...",
    "Connesso",
    "Connessione chiusa",
    "Connessione fallita",
    "Connessione persa per inattività",
    "Connessione fallita e chiusa",
    "Connessione fallita e persa per inattività",
};

// The seven row pictures: a dot whose colour tells the state, crossed once the session is over.
QIcon IconaStato(int icona)
{
    // Picture numbers index this table directly, with no check here; setIconaRiga lets through 1
    // to 7.
    static const QColor colori[] = {Qt::transparent, QColor(0, 120, 215), QColor(0, 160, 0), QColor(110, 110, 110),
                                    QColor(200, 0, 0), QColor(230, 140, 0), QColor(150, 0, 0), QColor(120, 0, 60)};
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colori[icona]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 12, 12);
    // Pictures 3, 5, 6 and 7 get the stroke. Picture 4 does not, since a failed login leaves the
    // session open until it becomes 6 or 7.
    if (icona == 3 || icona >= 5) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 5, 11, 11);
    }
    return QIcon(immagine);
}

// Draws one frame of the tray animation: a white block that moves 4 pixels per frame inside a blue
// box. Frames 0, 1 and 2 put its left edge at 3, 7 and 11; being 3 wide, it ends at 14, still
// within the box that ends at 15.
QIcon FotogrammaTray(int fotogramma)
{
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 180));
    p.drawRect(1, 3, 14, 10);
    p.setBrush(Qt::white);
    p.drawRect(3 + (fotogramma % 3) * 4, 6, 3, 4);
    return QIcon(immagine);
}

} // namespace

// Builds the widgets in the order they appear, since each tool bar appends what it is given.
// Children get a Qt parent, which deletes them with the window. The tray icon is created here but
// stays out of sight until MostraTray.
frmMonitor::frmMonitor(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Portalba"));
    resize(7095 / 15, 3030 / 15);
    // the bars cannot be customised
    setContextMenuPolicy(Qt::NoContextMenu);

    m_tbStandard = addToolBar(QStringLiteral("Standard"));
    m_tbStandard->setObjectName(QStringLiteral("tbStandard"));
    m_tLogServer = m_tbStandard->addAction(QStringLiteral("Log FTP server"));
    m_tLogServer->setObjectName(QStringLiteral("tLogServer"));
    m_tLogServer->setToolTip(QStringLiteral("Visualizza il log delle connessioni del server"));
    m_tLogServer->setCheckable(true);
    connect(m_tLogServer, &QAction::toggled, this, &frmMonitor::VisualizzaLog);
    m_tbStandard->addSeparator();

    m_tbStato = new QToolBar(QStringLiteral("Barra di stato"), this);
    m_tbStato->setObjectName(QStringLiteral("tbStato"));
    addToolBar(Qt::BottomToolBarArea, m_tbStato);
    // Plain text format keeps Qt from reading markup into the strings the labels are given. Each
    // call appends its label to the bar, so the order of the calls below is the order on screen.
    auto etichetta = [this](const QString& nome, const QString& descrizione) {
        auto* l = new QLabel(m_tbStato);
        l->setObjectName(nome);
        l->setTextFormat(Qt::PlainText);
        l->setToolTip(descrizione);
        l->setContentsMargins(4, 0, 4, 0);
        m_tbStato->addWidget(l);
        return l;
    };
    m_tStatoServerImmagine = etichetta(QStringLiteral("tStatoServerImmagine"), QString());
    m_tStatoServer = etichetta(QStringLiteral("tStatoServer"), QString());
    m_tMessaggi = etichetta(QStringLiteral("tMessaggi"), QStringLiteral("Messaggi di FTP server"));
    m_tMessaggi->setText(QStringLiteral("Connessioni aperte: "));
    m_tbStato->addSeparator();
    m_tLocalAddress = etichetta(QStringLiteral("tLocalAddress"), QStringLiteral("Indirizzo del FTP server"));
    m_tLocalAddress->setText(QStringLiteral("0.0.0.0"));
    m_tPort = etichetta(QStringLiteral("tPort"), QStringLiteral("Porta del FTP server"));

    m_splitter = new QSplitter(this);
    m_lista = new QTreeWidget(m_splitter);
    m_lista->setObjectName(QStringLiteral("lstvwConnessioni"));
    m_lista->setRootIsDecorated(false);
    m_lista->setHeaderLabels({QStringLiteral("Indirizzo IP"), QStringLiteral("Utente"), QStringLiteral("Data/ora"),
                              QStringLiteral("Id connessione"), QStringLiteral("Operazione su file")});
    m_lista->header()->setStretchLastSection(true);
    setCentralWidget(m_splitter);

    m_tray = new QSystemTrayIcon(FotogrammaTray(0), this);
    // The way back for a window hidden by closeEvent; showNormal also undoes a minimised state.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason motivo) {
        if (motivo == QSystemTrayIcon::DoubleClick) {
            showNormal();
            raise();
        }
    });
    m_animazione = new QTimer(this);
    // Three frames at 300 ms make a cycle of 900 ms. The timer stays idle until AnimaTray starts
    // it.
    m_animazione->setInterval(300);
    connect(m_animazione, &QTimer::timeout, this, &frmMonitor::CambiaFotogramma);

    // Goes through the setters so that the remembered picture number and tip agree with what is
    // shown. They use the labels and the tray icon, so these two calls must stay after the
    // creation of both.
    setStatoServer(101, QStringLiteral("Servizio disattivato"));
    setTrayTip(QStringLiteral("Servzio 'FTP server' disattivato"));
}

frmMonitor::~frmMonitor() = default;

// Blue for 102, yellow for 103, red for 101 and any other number. The one pixel outline adds to
// the 8 by 8 rectangle, so it fills the 9 columns and leaves the top row clear.
QPixmap frmMonitor::Immagine(int risorsa)
{
    const QColor colore = risorsa == 102 ? QColor(0, 70, 220) : risorsa == 103 ? QColor(240, 200, 0) : QColor(220, 0, 0);
    QPixmap immagine(9, 10);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setPen(colore.darker(150));
    p.setBrush(colore);
    p.drawRect(0, 1, 8, 8);
    return immagine;
}

// Reached from the button's toggled signal and from direct calls. The pane holds the file as it
// was when opened: a second request to show it changes nothing, so hiding and showing again is
// what reloads the text.
void frmMonitor::VisualizzaLog(bool blnMostraLog)
{
    if (m_tLogServer->isChecked() != blnMostraLog) {
        // After a click the button already agrees and this is skipped. For a direct call the
        // blocker stops setChecked from emitting toggled, which would enter this method again.
        const QSignalBlocker blocco(m_tLogServer);
        m_tLogServer->setChecked(blnMostraLog);
    }
    if (!m_pannelloLog && blnMostraLog) {
        m_pannelloLog = new QPlainTextEdit(m_splitter);
        m_pannelloLog->setObjectName(QStringLiteral("RichTextBox"));
        m_pannelloLog->setReadOnly(true);
        m_pannelloLog->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFile file(m_cartellaLog + QStringLiteral("/Dart") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                   QStringLiteral(".log"));
        // A file that cannot be opened leaves the pane empty. The bytes are decoded as
        // Windows-1252, not UTF-8.
        if (file.open(QIODevice::ReadOnly))
            m_pannelloLog->setPlainText(Cp1252::decode(file.readAll()));
        m_pannelloLog->show();
    } else if (m_pannelloLog && !blnMostraLog) {
        // Deleted and set to null rather than hidden, because LogVisibile, TestoLog and the test
        // above take a non-null pointer to mean that the pane is shown.
        delete m_pannelloLog;
        m_pannelloLog = nullptr;
    }
}

QString frmMonitor::TestoLog() const
{
    return m_pannelloLog ? m_pannelloLog->toPlainText() : QString();
}

// A linear search, cheap for a list this short. Returns null for an id whose row has been dropped,
// which callers must expect while its session is still running; if two rows shared an id, the
// older would be found.
QTreeWidgetItem* frmMonitor::Riga(const QString& id) const
{
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* riga = m_lista->topLevelItem(i);
        if (riga->text(IdConnessione) == id)
            return riga;
    }
    return nullptr;
}

void frmMonitor::NuovaRiga(const QString& id, const QString& indirizzo, const QString& dataOra)
{
    // takeTopLevelItem hands the item over to the caller, hence the delete. New rows are appended,
    // so index 0 is the oldest.
    if (m_lista->topLevelItemCount() > RigheMassime)
        delete m_lista->takeTopLevelItem(0);
    auto* riga = new QTreeWidgetItem(m_lista);
    riga->setText(IndirizzoIP, indirizzo);
    riga->setText(DataOra, dataOra);
    riga->setText(IdConnessione, id);
    m_lista->scrollToItem(riga);
    // Looks the row up by id, so the id column must be filled first.
    setIconaRiga(id, 1);
}

// The number is kept in the item's user data, as it cannot be read back from the painted icon.
int frmMonitor::IconaRiga(const QString& id) const
{
    const QTreeWidgetItem* riga = Riga(id);
    return riga ? riga->data(IndirizzoIP, Qt::UserRole).toInt() : 0;
}

// An unknown id or a number outside 1 to 7 is ignored without notice. The range check also
// protects the two tables indexed below.
void frmMonitor::setIconaRiga(const QString& id, int icona)
{
    QTreeWidgetItem* riga = Riga(id);
    if (!riga || icona < 1 || icona > 7)
        return;
    riga->setData(IndirizzoIP, Qt::UserRole, icona);
    riga->setIcon(IndirizzoIP, IconaStato(icona));
    for (int c = 0; c < m_lista->columnCount(); ++c)
        riga->setToolTip(c, QString::fromUtf8(Suggerimenti[icona]));
}

void frmMonitor::setColonnaRiga(const QString& id, Colonna colonna, const QString& testo)
{
    if (QTreeWidgetItem* riga = Riga(id))
        riga->setText(colonna, testo);
}

// The number is remembered beside the pixmap for ImmagineStatoServer to return.
void frmMonitor::setStatoServer(int immagine, const QString& testo)
{
    m_immagineStato = immagine;
    m_tStatoServerImmagine->setPixmap(Immagine(immagine));
    m_tStatoServer->setText(testo);
}

void frmMonitor::setMessaggi(const QString& testo)
{
    m_tMessaggi->setText(testo);
}

void frmMonitor::setIndirizzo(const QString& testo)
{
    m_tLocalAddress->setText(testo);
}

void frmMonitor::setPorta(const QString& testo)
{
    m_tPort->setText(testo);
}

void frmMonitor::AggiornaBarraStato()
{
    m_tbStato->update();
}

QString frmMonitor::TestoStatoServer() const
{
    return m_tStatoServer->text();
}

QString frmMonitor::TestoMessaggi() const
{
    return m_tMessaggi->text();
}

QString frmMonitor::TestoIndirizzo() const
{
    return m_tLocalAddress->text();
}

QString frmMonitor::TestoPorta() const
{
    return m_tPort->text();
}

void frmMonitor::setTrayTip(const QString& testo)
{
    m_trayTip = testo;
    m_tray->setToolTip(testo);
}

void frmMonitor::MostraTray()
{
    m_tray->show();
}

// Starting a timer that already runs restarts its 300 ms and keeps the current frame, so repeated
// calls with true do not jump back to the first picture. Stopping returns to frame 0, so a still
// icon looks the same whatever frame it stopped at.
void frmMonitor::AnimaTray(bool anima)
{
    if (anima) {
        m_animazione->start();
    } else {
        m_animazione->stop();
        m_fotogramma = 0;
        m_tray->setIcon(FotogrammaTray(0));
    }
}

bool frmMonitor::TrayAnimato() const
{
    return m_animazione->isActive();
}

void frmMonitor::CambiaFotogramma()
{
    // Cycles 0, 1, 2, 0, the three positions FotogrammaTray can draw.
    m_fotogramma = (m_fotogramma + 1) % 3;
    m_tray->setIcon(FotogrammaTray(m_fotogramma));
}

// Applies to close() called from code as well: the window, its rows and its tray icon survive
// until the object is deleted.
void frmMonitor::closeEvent(QCloseEvent* evento)
{
    // the operator's close box only hides the window; without a tray to bring it back, it is minimised
    evento->ignore();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}
