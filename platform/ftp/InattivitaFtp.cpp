/*
 * Calls a function after a time without activity: Avvia just moves the deadline when the timer
 * already runs, which keeps frequent calls cheap.
 */
#include "platform/ftp/InattivitaFtp.h"

#include <QTimerEvent>

InattivitaFtp::InattivitaFtp(int ms, std::function<void()> scaduta) : m_ms(ms), m_scaduta(std::move(scaduta)) {}

void InattivitaFtp::Avvia()
{
    m_limite.setRemainingTime(m_ms);
    if (!m_timer.isActive())
        m_timer.start(m_ms, this);
}

void InattivitaFtp::Ferma()
{
    m_timer.stop();
}

void InattivitaFtp::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() != m_timer.timerId())
        return QObject::timerEvent(evento);
    m_timer.stop();
    const qint64 resto = m_limite.remainingTime();
    // Activity moved the deadline meanwhile, so the timer waits for what is left.
    if (resto > 0)
        return m_timer.start(static_cast<int>(resto), this);
    m_scaduta();
}
