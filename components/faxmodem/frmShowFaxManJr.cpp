/*
 * Turns the events of a fax control into a running log and into properties of the current
 * fax-modem object. The handlers, called on the control's worker, build log lines from records and
 * modem text, append them to m_righe under the object's lock and emit signals. Those signals are
 * queued, so the list is filled and the animation stopped later, in the window's thread. A timer
 * polls the device state until it reads 1 or 3, and the end of a fax starts it again.
 */
#include "components/faxmodem/frmShowFaxManJr.h"

#include "components/faxmodem/FormeNumeri.h"
#include "components/faxmodem/TelvinoFaxModem.h"
#include "components/faxmodem/StatoComponente.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

using FormeNumeri::ConSegno;
using FormeNumeri::RigaStelle;
using FormeNumeri::Semplice;

namespace {

QIcon iconaModem(bool accesa)
{
    QPixmap p(16, 16);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn on it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setBrush(QColor(90, 90, 90));
    g.drawRoundedRect(1, 5, 14, 8, 2, 2);
    g.setBrush(accesa ? QColor(0, 200, 0) : QColor(40, 80, 40));
    g.drawEllipse(3, 8, 3, 3);
    return QIcon(p);
}

} // namespace

frmShowFaxManJr::frmShowFaxManJr(TelvinoFaxModem& faxModem) : m_faxModem(faxModem), m_lb1(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Monitor fax modem"));
    m_icone[0] = iconaModem(false);
    m_icone[1] = iconaModem(true);
    resize(480, 320);
    m_lb1->setGeometry(0, 0, width(), height());
    m_timer.setInterval(5000);
    connect(&m_timer, &QTimer::timeout, this, &frmShowFaxManJr::tickTimer);
    m_animazione.setInterval(400);
    connect(&m_animazione, &QTimer::timeout, this, [this] {
        // Flips between 0 and 1, so the index stays inside the two icons of m_icone.
        m_fotogramma ^= 1;
        if (m_aniTray)
            m_aniTray->setIcon(m_icone[m_fotogramma]);
    });
    // Queued because the emits come from the worker, in FaxCompletato even with the lock held,
    // while widgets and timers may be touched only in the window's thread.
    connect(this, &frmShowFaxManJr::righeCambiate, this, &frmShowFaxManJr::aggiornaLista, Qt::QueuedConnection);
    connect(this, &frmShowFaxManJr::faxCompletato, this, &frmShowFaxManJr::suFaxCompletato, Qt::QueuedConnection);
    StatoComponente::setFinestraCaricata(true);
    m_timer.start();
}

frmShowFaxManJr::~frmShowFaxManJr()
{
    // The worker calls back into this object, so the fax is cancelled and waited for before
    // anything else is taken down.
    m_faxmanJr.CancelFax();
    m_faxmanJr.Attendi();
    StatoComponente::setFinestraCaricata(false);
    m_timer.stop();
    m_animazione.stop();
    if (m_aniTray)
        m_aniTray->hide();
}

// The inner block drops this method's own lock before the emit. It may be called from the worker,
// since it leaves the widget to aggiornaLista.
void frmShowFaxManJr::DumpStr(const QString& strBuffer)
{
    {
        auto lock = m_faxModem.blocca();
        m_righe << strBuffer;
    }
    emit righeCambiate();
}

QStringList frmShowFaxManJr::Righe() const
{
    // The copy is made under the lock, so the caller can walk it while the worker goes on
    // appending.
    auto lock = m_faxModem.blocca();
    return m_righe;
}

void frmShowFaxManJr::SvuotaLog()
{
    {
        auto lock = m_faxModem.blocca();
        m_righe.clear();
    }
    emit righeCambiate();
}

void frmShowFaxManJr::aggiornaLista()
{
    const QStringList righe = Righe();
    // A list longer than the log means the log was emptied. With 5 rows shown and 2 lines in the
    // log, the list is cleared and both are added; with 2 shown and 5 in the log, just the last 3
    // are added.
    if (m_lb1->count() > righe.size())
        m_lb1->clear();
    for (int i = m_lb1->count(); i < righe.size(); ++i)
        m_lb1->addItem(righe.at(i));
    if (m_lb1->count() > 0)
        m_lb1->setCurrentRow(m_lb1->count() - 1);
}

// Does more than format: besides returning the log text, it writes the record's values to the
// current fax-modem object, if there is one. A type without a case gives an empty text.
QString frmShowFaxManJr::GetFaxStatus(const RecordStatoFax& r)
{
    TelvinoFaxModem* corrente = StatoComponente::FaxModemCorrente();
    auto lock = m_faxModem.blocca();
    QString testo;
    switch (r.tipoEvento) {
    case RecordStatoFax::teStato:
        testo = QStringLiteral("Status: ") + r.testoStato;
        if (r.codiceErrore > 0)
            testo += ConSegno(r.codiceErrore) + QLatin1Char(' ') + r.testoErrore;
        if (corrente) {
            corrente->setStato(r.codiceStato, r.testoStato);
            if (r.codiceErrore > 0)
                corrente->setErrore(r.codiceErrore, r.testoErrore);
        }
        break;
    case RecordStatoFax::teParametriNegoziati:
        testo = QStringLiteral("Negotiated Parameters:") + QStringLiteral(" Speed=") + ConSegno(r.velocita)
                + QStringLiteral(" Res=") + ConSegno(r.risoluzione) + QStringLiteral("RemoteID=") + r.idRemoto;
        if (corrente)
            corrente->setConnectSpeed(r.velocita);
        break;
    case RecordStatoFax::tePagina:
        testo = QStringLiteral("Page ") + ConSegno(r.pagineCompletate) + QStringLiteral(" of ") + ConSegno(r.pagine);
        // The object keeps page counts in 16 bits, so values above 32767 do not fit.
        if (corrente)
            corrente->setPagine(static_cast<qint16>(r.pagine), static_cast<qint16>(r.pagineCompletate));
        break;
    case RecordStatoFax::teOraInizio:
        testo = QStringLiteral("StartTime: ") + ConSegno(r.oraInizio);
        if (corrente)
            corrente->setStartTime(r.oraInizio);
        break;
    case RecordStatoFax::teOraFine:
        testo = QStringLiteral("End Time: ") + ConSegno(r.oraFine);
        if (corrente)
            corrente->setEndTime(r.oraFine);
        break;
    case RecordStatoFax::teCompletato:
        testo = QStringLiteral("*** All Done *** ") + r.testoStato;
        // On completion a code counts as an error when it is not a multiple of 100: 200 leaves a
        // remainder of 0 and adds nothing, 203 leaves 3 and adds its code and text.
        if (r.codiceErrore % 100 != 0)
            testo += ConSegno(r.codiceErrore) + QLatin1Char(' ') + r.testoErrore;
        if (corrente) {
            corrente->setLastEventType(6);
            if (r.codiceErrore % 100 != 0)
                corrente->setErrore(r.codiceErrore, r.testoErrore);
        }
        break;
    case RecordStatoFax::teNomeFile:
        testo = QStringLiteral("FileName: ") + r.nomeFile;
        break;
    default:
        break;
    }
    return testo;
}

// Called after the log line by the handlers and by the timer, so the object's device state follows
// both events and polling. Without a current object it does nothing.
void frmShowFaxManJr::aggiornaStatoDispositivo()
{
    if (TelvinoFaxModem* corrente = StatoComponente::FaxModemCorrente()) {
        auto lock = corrente->blocca();
        corrente->setDeviceState(m_faxmanJr.DeviceState());
    }
}

void frmShowFaxManJr::EventoStato(const RecordStatoFax& record)
{
    DumpStr(GetFaxStatus(record));
    aggiornaStatoDispositivo();
}

void frmShowFaxManJr::EventoOraFine(const RecordStatoFax& record)
{
    DumpStr(QStringLiteral("FaxmanJr_EndTime> ") + GetFaxStatus(record));
    aggiornaStatoDispositivo();
}

// Collects modem text that comes in pieces until a line ends: "CON" without the end flag and then
// "NECT" with it give the single log line "CONNECT". An end of line with an empty buffer logs
// nothing.
void frmShowFaxManJr::TestoModem(const QString& testo, bool fineRiga)
{
    QString riga;
    {
        auto lock = m_faxModem.blocca();
        m_bufferModem += testo;
        if (fineRiga && !m_bufferModem.isEmpty()) {
            riga = m_bufferModem;
            m_bufferModem.clear();
        }
    }
    if (!riga.isEmpty())
        DumpStr(riga);
    aggiornaStatoDispositivo();
}

void frmShowFaxManJr::FaxCompletato(const RecordStatoFax& r)
{
    TelvinoFaxModem* corrente = StatoComponente::FaxModemCorrente();
    // Held to the end so that the lines of the report stay together in the log. GetFaxStatus and
    // DumpStr take the same lock again on this thread, so it has to be one that its holder can
    // take twice.
    auto lock = m_faxModem.blocca();
    DumpStr(GetFaxStatus(r));
    DumpStr(QStringLiteral(" "));
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("****           Completed Fax               ****"));
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("*** RemoteID: ") + r.idRemoto);
    if (!r.nomeFile.trimmed().isEmpty())
        DumpStr(QStringLiteral("*** Receive Filename: ") + r.nomeFile);
    DumpStr(QStringLiteral("*** Connect Speed: ") + ConSegno(r.velocita));
    DumpStr(QStringLiteral("*** Resolution: ") + ConSegno(r.risoluzione));
    // Read once, so the log line and the property set below carry the same state.
    const int stato = m_faxmanJr.DeviceState();
    DumpStr(QStringLiteral("*** DeviceState: ") + Semplice(stato));
    DumpStr(QStringLiteral("*** Status: ") + r.testoStato);
    DumpStr(QStringLiteral("*** Start Time: ") + ConSegno(r.oraInizio));
    DumpStr(QStringLiteral("*** End Time: ") + ConSegno(r.oraFine));
    DumpStr(QStringLiteral("*** Pages send: ") + Semplice(r.pagineCompletate) + QStringLiteral(" of ")
            + Semplice(r.pagine));
    if (r.codiceErrore > 0)
        DumpStr(QStringLiteral("*** Error: ") + ConSegno(r.codiceErrore) + QLatin1Char(' ') + r.testoErrore);
    DumpStr(QStringLiteral("Fax end at: ") + FormeNumeri::Adesso());
    DumpStr(RigaStelle());
    if (corrente) {
        corrente->setConnectSpeed(r.velocita);
        corrente->setDeviceState(stato);
        corrente->setStato(r.codiceStato, r.testoStato);
        corrente->setStartTime(r.oraInizio);
        corrente->setEndTime(r.oraFine);
        corrente->setPagine(static_cast<qint16>(r.pagine), static_cast<qint16>(r.pagineCompletate));
        if (r.codiceErrore > 0)
            corrente->setErrore(r.codiceErrore, r.testoErrore);
    }
    emit faxCompletato();
}

// Reached through the queued signal, since a QTimer must be started and stopped in its own thread.
void frmShowFaxManJr::suFaxCompletato()
{
    FermaAnimazione(QStringLiteral("Nessun fax in trasmissione"));
    m_timer.start();
}

void frmShowFaxManJr::tickTimer()
{
    // The object gets the state before the check, so the value that ends the polling is passed on
    // too.
    aggiornaStatoDispositivo();
    const int stato = m_faxmanJr.DeviceState();
    if (stato == 3 || stato == 1)
        m_timer.stop();
}

void frmShowFaxManJr::MostraIcona()
{
    // Made on the first call and then reused. Without a system tray m_aniTray stays null, which is
    // why its other uses test it.
    if (!m_aniTray && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_aniTray = new QSystemTrayIcon(m_icone[0], this);
        connect(m_aniTray, &QSystemTrayIcon::activated, this, [this] { showNormal(); });
    }
    if (m_aniTray)
        m_aniTray->show();
}

void frmShowFaxManJr::AvviaAnimazione(const QString& tip)
{
    // Kept apart from the icon, so TipIcona answers even where there is no tray.
    m_tip = tip;
    if (m_aniTray)
        m_aniTray->setToolTip(tip);
    m_animazione.start();
}

void frmShowFaxManJr::FermaAnimazione(const QString& tip)
{
    m_tip = tip;
    m_animazione.stop();
    if (m_aniTray) {
        m_aniTray->setToolTip(tip);
        // The timer may stop on the lit frame, so the unlit one is put back.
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
    // No layout manages the list, so it is fitted to the window by hand.
    m_lb1->setGeometry(0, 0, width(), height());
}
