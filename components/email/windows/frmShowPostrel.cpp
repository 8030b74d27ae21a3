/*
 * Shows the e-mail queue as rows, one for each id, above a status bar of counters and beside a
 * tray icon that blinks while the timer runs. AggiornaMonitor receives the whole list, adds or
 * refreshes rows through Riempi, removes those whose e-mail is gone, then rewrites the counters.
 * m_righe and the tree describe the same rows, so both must change together. The message lines and
 * the animation are independent of the queue and are driven by their own calls.
 */
#include "components/email/windows/frmShowPostrel.h"

#include "components/email/DescrizioneErroreSmtp.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Indexed by the state's number, so the order matters: 0 reads "In coda" and 5 reads "Respinto".
const QString TestiStato[] = {QStringLiteral("In coda"), QStringLiteral("In trasmissione"), QStringLiteral("Da notificare"),
                              QStringLiteral("Notifica in trasmissione"), QStringLiteral("Inviato"), QStringLiteral("Respinto")};

// The six state pictures, numbered 1 to 6: an envelope whose colour tells the state.
QIcon IconaStato(int icona)
{
    // The picture number starts from 1 and the array from 0: picture 6 takes colori[5], the red. A
    // 0 must not get here; Riempi gives such a row an empty icon instead.
    static const QColor colori[] = {QColor(120, 120, 120), QColor(0, 120, 215), QColor(230, 140, 0),
                                    QColor(150, 90, 200), QColor(0, 160, 0), QColor(200, 0, 0)};
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setPen(colori[icona - 1].darker(150));
    p.setBrush(colori[icona - 1]);
    p.drawRect(1, 3, 14, 10);
    p.drawLine(1, 3, 8, 9);
    p.drawLine(15, 3, 8, 9);
    return QIcon(immagine);
}

QIcon FotogrammaTray(int fotogramma)
{
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setPen(Qt::white);
    // Only the parity counts, so the caller can keep adding 1 without wrapping: frames 0 and 2 are
    // blue, 1 and 3 green.
    p.setBrush(fotogramma % 2 ? QColor(0, 160, 0) : QColor(0, 90, 180));
    p.drawRect(1, 3, 14, 10);
    p.drawLine(1, 3, 8, 9);
    p.drawLine(15, 3, 8, 9);
    return QIcon(immagine);
}

struct Pannello { const char* chiave; const char* iniziale; };
// AggiornaMonitor walks this table by position beside its own numbers and captions: a panel moved
// here must move there too. The key is what TestoPannello looks up.
const Pannello Pannelli[] = {{"InLista", "0 - In lista"}, {"InCoda", "0 - In coda"},
                             {"InTrasmissione", "0 - In trasmissione"}, {"DaNotificare", "0 - Da notificare"},
                             {"Inviate", "0 - Inviate"}, {"Respinte", "0 - Respinte"}};

} // namespace

frmShowPostrel::frmShowPostrel(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Monitor email"));
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitterMonitor"));
    m_monitor = new QListWidget(m_splitter);
    m_monitor->setObjectName(QStringLiteral("lstMonitor"));
    m_coda = new QTreeWidget(m_splitter);
    m_coda->setObjectName(QStringLiteral("lstvwCoda"));
    m_coda->setRootIsDecorated(false);
    m_coda->setHeaderLabels({QStringLiteral("IdEmail"), QStringLiteral("Stato email"), QStringLiteral("Server SMTP"),
                             QStringLiteral("Oggetto"), QStringLiteral("Allegati"), QStringLiteral("Errore")});
    m_coda->header()->setStretchLastSection(true);
    setCentralWidget(m_splitter);
    statusBar()->setObjectName(QStringLiteral("StatusBarMonitor"));
    for (const Pannello& p : Pannelli) {
        auto* etichetta = new QLabel(QString::fromUtf8(p.iniziale), this);
        etichetta->setTextFormat(Qt::PlainText);
        etichetta->setToolTip(etichetta->text());
        statusBar()->addWidget(etichetta);
        m_pannelli.insert(QString::fromLatin1(p.chiave), etichetta);
    }
    m_tray = new QSystemTrayIcon(FotogrammaTray(0), this);
    m_tray->setToolTip(QStringLiteral("Monitor email"));
    // showNormal also undoes the minimised state, which a plain show would keep.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this] { showNormal(); raise(); });
    m_animazione = new QTimer(this);
    m_animazione->setInterval(300);
    connect(m_animazione, &QTimer::timeout, this, &frmShowPostrel::CambiaFotogramma);
}

frmShowPostrel::~frmShowPostrel() = default;

QString frmShowPostrel::TestoPannello(const QString& chiave) const
{
    // An unknown key gives a null label, and so an empty text.
    const QLabel* etichetta = m_pannelli.value(chiave);
    return etichetta ? etichetta->text() : QString();
}

void frmShowPostrel::closeEvent(QCloseEvent* evento)
{
    // Refusing the event keeps the window alive, so rows and lines go on being updated while it is
    // hidden.
    evento->ignore();
    hide();
}

void frmShowPostrel::AggiungiRigaMonitor(const QString& testo)
{
    m_monitor->addItem(testo);
    // Making the new line current also scrolls the list down to it.
    m_monitor->setCurrentRow(m_monitor->count() - 1);
}

void frmShowPostrel::SvuotaMonitor()
{
    m_monitor->clear();
}

void frmShowPostrel::Riempi(QTreeWidgetItem* riga, const ObjEmail& email, int icona, const QString& testoStato)
{
    riga->setIcon(0, icona > 0 ? IconaStato(icona) : QIcon());
    // The picture number is kept beside the icon because AggiornaMonitor compares it to tell
    // whether the state has changed.
    riga->setData(0, Qt::UserRole, icona);
    riga->setToolTip(0, testoStato);
    riga->setText(0, email.IdEmail());
    riga->setText(1, QStringLiteral("%1 - %2").arg(email.StatoEmail()).arg(testoStato));
    riga->setText(2, email.MailServer());
    riga->setText(3, email.Subject());
    riga->setText(4, email.AttachFiles());
    riga->setText(5, QStringLiteral("%1 - %2").arg(email.ErrorCode()).arg(email.ErrorCodeDescription()));
}

void frmShowPostrel::AggiornaMonitor(const colListaEmail& lista)
{
    int icona = 0;
    QString testoStato;
    int numero = 0;
    for (const auto& email : lista.NewEnum()) {
        ++numero;
        // Once the tree is long, only the tail is refreshed: with 250 rows the first 50 e-mails
        // are passed over and their rows keep the text they had. During a first fill the count
        // trails numero, so nothing is skipped.
        if (numero <= m_coda->topLevelItemCount() - 200)
            continue;
        const int stato = email->StatoEmail();
        // Pictures are one ahead of states: state 5 gives picture 6 and "Respinto".
        if (stato >= esseInCoda && stato <= esseRespinto) {
            icona = stato + 1;
            testoStato = TestiStato[stato];
        }
        QTreeWidgetItem* riga = m_righe.value(email->IdEmail());
        if (!riga) {
            // Built with the tree as parent, the item appends itself to it and is owned by it.
            riga = new QTreeWidgetItem(m_coda);
            m_righe.insert(email->IdEmail(), riga);
            // With the same picture the state text still holds; only the error can have changed,
            // so the row is not redrawn.
            Riempi(riga, *email, icona, testoStato);
        } else if (riga->data(0, Qt::UserRole).toInt() == icona)
            riga->setText(5, QStringLiteral("%1 - %2").arg(email->ErrorCode()).arg(email->ErrorCodeDescription()));
        else
            Riempi(riga, *email, icona, testoStato);
    }
    // Backwards, because deleting a row shifts the ones after it.
    for (int i = m_coda->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* riga = m_coda->topLevelItem(i);
        const QString id = riga->text(0);
        // The second test wants the very same id: a row goes also when the lookup answers with an
        // e-mail whose id is written differently. The hash entry is removed before the row, or it
        // would point to a deleted item.
        if (!lista.ExistsEmail(id) || lista.ItemEmail(id)->IdEmail() != id) {
            m_righe.remove(id);
            delete riga;
        }
    }
    // The third counter joins two states: 1 e-mail in transmission and 2 notifications in
    // transmission read "3 in trasmissione".
    const qint32 conti[] = {lista.Count(), lista.CountInCoda(), lista.CountInTrasmissione() + lista.CountNotificaInTrasmissione(),
                            lista.CountDaNotificare(), lista.CountInviate(), lista.CountRespinte()};
    const char* testi[] = {" In lista", " In coda", " in trasmissione", " Da notificare", " Inviate", " Respinte"};
    for (int i = 0; i < 6; ++i)
        m_pannelli.value(QString::fromLatin1(Pannelli[i].chiave))->setText(QString::number(conti[i]) + QString::fromLatin1(testi[i]));
}

void frmShowPostrel::MostraTray()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

void frmShowPostrel::AvviaAnimazione()
{
    m_animazione->start();
}

void frmShowPostrel::FermaAnimazione()
{
    m_animazione->stop();
    // Back to frame 0, so the icon rests on blue whichever frame was showing.
    m_fotogramma = 0;
    m_tray->setIcon(FotogrammaTray(0));
}

bool frmShowPostrel::Animata() const
{
    return m_animazione->isActive();
}

void frmShowPostrel::CambiaFotogramma()
{
    m_tray->setIcon(FotogrammaTray(++m_fotogramma));
}
