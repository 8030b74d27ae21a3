/*
 * Mirrors a fax-modem object in a log list and a tray icon. The object is held by const reference
 * and is the source of all that is shown: its two signals only tell that something changed, and
 * the slots then read the log, the tip and the animation state afresh. The object must therefore
 * outlive the window.
 */
#include "components/faxmodem/windows/frmShowFaxManJr.h"

#include "components/faxmodem/TelvinoFaxModem.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

QIcon iconaModem(bool accesa)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setBrush(QColor(90, 90, 90));
    g.drawRoundedRect(1, 5, 14, 8, 2, 2);
    g.setBrush(accesa ? QColor(0, 200, 0) : QColor(40, 80, 40));
    g.drawEllipse(3, 8, 3, 3);
    return QIcon(p);
}

} // namespace

frmShowFaxManJr::frmShowFaxManJr(const TelvinoFaxModem& faxModem) : m_faxModem(faxModem), m_lb1(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Monitor fax modem"));
    m_lb1->setAccessibleName(QStringLiteral("Log fax modem"));
    m_icone[0] = iconaModem(false);
    m_icone[1] = iconaModem(true);
    resize(480, 320);
    m_lb1->setGeometry(0, 0, width(), height());
    m_animazione.setInterval(400);
    connect(&m_animazione, &QTimer::timeout, this, [this] {
        m_fotogramma ^= 1;
        if (m_aniTray)
            m_aniTray->setIcon(m_icone[m_fotogramma]);
    });
    connect(&faxModem, &TelvinoFaxModem::RigheCambiate, this, &frmShowFaxManJr::aggiornaLista, Qt::QueuedConnection);
    connect(&faxModem, &TelvinoFaxModem::IconaCambiata, this, &frmShowFaxManJr::aggiornaIcona, Qt::QueuedConnection);
    // Signals emitted before this window existed never reach it, so it reads the present state
    // once. A monitor opened after a send thus shows the whole log.
    aggiornaLista();
    aggiornaIcona();
}

frmShowFaxManJr::~frmShowFaxManJr()
{
    m_animazione.stop();
    if (m_aniTray)
        m_aniTray->hide();
}

// Read back from the rows, not from the object, so it can lag behind the log until the queued
// update has run.
QStringList frmShowFaxManJr::Righe() const
{
    QStringList righe;
    for (int i = 0; i < m_lb1->count(); ++i)
        righe << m_lb1->item(i)->text();
    return righe;
}

// The list follows the object's log: a shorter log was cleared by a new send.
void frmShowFaxManJr::aggiornaLista()
{
    const QStringList righe = m_faxModem.Log();
    if (m_lb1->count() > righe.size())
        m_lb1->clear();
    for (int i = m_lb1->count(); i < righe.size(); ++i)
        m_lb1->addItem(righe.at(i));
    if (m_lb1->count() > 0)
        m_lb1->setCurrentRow(m_lb1->count() - 1);
}

// Brings tip, icon and animation in line with the object in one pass, so repeated calls do no
// harm. The icon is made once, when the object first asks for it and a tray exists.
void frmShowFaxManJr::aggiornaIcona()
{
    if (!m_aniTray && m_faxModem.IconaMostrata() && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_aniTray = new QSystemTrayIcon(m_icone[0], this);
        connect(m_aniTray, &QSystemTrayIcon::activated, this, [this] { showNormal(); });
    }
    if (m_aniTray)
        m_aniTray->show();
    m_tip = m_faxModem.TipIcona();
    if (m_aniTray)
        m_aniTray->setToolTip(m_tip);
    if (m_faxModem.Animata()) {
        m_animazione.start();
    } else {
        m_animazione.stop();
        // The animation may have stopped on the lit frame.
        if (m_aniTray)
            m_aniTray->setIcon(m_icone[0]);
    }
}

void frmShowFaxManJr::closeEvent(QCloseEvent* evento)
{
    // the close box only hides the window: the log stays
    evento->ignore();
    hide();
}

void frmShowFaxManJr::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    m_lb1->setGeometry(0, 0, width(), height());
}
