/*
 * Runs the greeting window from loading to deletion. Carica creates it and Form_Load shows it and
 * starts the timer; each tick changes the picture and checks the date. Every closing, by the user,
 * by the date or by a new CIo, passes through closeEvent, which stops the timer and clears the
 * shared pointer at once, while the object itself is deleted later.
 */
#include "components/greeting/windows/frmIo.h"

#include "components/greeting/windows/Comuni.h"
#include "components/greeting/ImmaginiIo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

// The one window of the library, as every CIo sees it.
frmIo* caricata = nullptr;

constexpr int intervalloImmagini = 10000;

} // namespace

frmIo* frmIo::Caricata()
{
    return caricata;
}

frmIo* frmIo::Carica(Oggi oggi)
{
    // oggi counts only when a window is created; one already loaded keeps the date source it was
    // given.
    if (!caricata) {
        caricata = new frmIo(std::move(oggi));
        caricata->Form_Load();
    }
    return caricata;
}

frmIo::frmIo(Oggi oggi)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_oggi(std::move(oggi)), m_immagine(new QLabel(this)), m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Il mio compleanno"));
    setFixedSize(ImmaginiIo::Larghezza, ImmaginiIo::Altezza);
    m_immagine->setObjectName(QStringLiteral("ImmagineIo"));
    m_immagine->setGeometry(rect());
    m_timer->setObjectName(QStringLiteral("TimerIo"));
    m_timer->setInterval(intervalloImmagini);
    connect(m_timer, &QTimer::timeout, this, &frmIo::TimerIo_Timer);
}

frmIo::~frmIo()
{
    // By the time a closed window is deleted, the pointer may already refer to its successor, so
    // it is cleared only if it is still this one.
    if (caricata == this)
        caricata = nullptr;
}

void frmIo::Form_Load()
{
    // The last picture is shown while the counter stays 0, so the first tick goes on to 102.
    mostra(ImmaginiIo::Ultima);
    m_timer->start();
    move(0, 0);
    Entrello::Comuni::ImpostaPrimoPiano(this, true);
}

void frmIo::Form_Unload()
{
    m_timer->stop();
    Entrello::Comuni::ImpostaPrimoPiano(this, false);
}

void frmIo::closeEvent(QCloseEvent* evento)
{
    Form_Unload();
    // Cleared now rather than in the destructor, so that a new window can be loaded while this one
    // waits to be deleted.
    if (caricata == this)
        caricata = nullptr;
    evento->accept();
    // An immediate delete would destroy the object while closeEvent, and perhaps TimerIo_Timer, is
    // still running on it.
    deleteLater();
}

void frmIo::TimerIo_Timer()
{
    // The first tick goes from 0 to 101 and then to 102. Later, 143 becomes 144 and wraps to 101.
    if (m_contatore == 0)
        m_contatore = ImmaginiIo::Prima;
    ++m_contatore;
    if (m_contatore > ImmaginiIo::Ultima)
        m_contatore = ImmaginiIo::Prima;
    mostra(m_contatore);
    const QDate oggi = m_oggi();
    // Checked after the picture has changed, so on that day the window shows 102 before it closes.
    if (oggi.day() == 12 && oggi.month() == 11) {
        m_timer->stop();
        close();
    }
}

void frmIo::mostra(int identificativo)
{
    m_immagine->setPixmap(QPixmap::fromImage(ImmaginiIo::Immagine(identificativo)));
}
