/*
 * Turns the two properties into calls on the platform timer and keeps the table that leads from a
 * timer id back to its object. An entry exists only while the timer runs.
 */
#include "components/timer/objTimer.h"

#include "common/Versione.h"
#include "components/timer/objSortedList.h"

objTimer::objTimer(QObject* parent) : QObject(parent)
{
    Cronello::Comuni::ListaTimer();
}

objTimer::~objTimer()
{
    // No tick may reach a released object.
    setTimerEnabled(false);
}

QString objTimer::Versione() const
{
    return Versione::Testo();
}

void objTimer::setTimerInterval(qint32 Nuovo_TimerInterval)
{
    const qint32 valore = Nuovo_TimerInterval < 0 ? 0 : Nuovo_TimerInterval;
    if (valore == m_intervallo)
        return;
    m_intervallo = valore;
    if (m_attivo)
        Cronello::Comuni::ReimpostaTimer(m_idTimer, m_intervallo);
}

// The table belongs to the current thread, so a timer must be stopped on the thread that started
// it.
void objTimer::setTimerEnabled(bool Nuovo_TimerEnabled)
{
    if (Nuovo_TimerEnabled == m_attivo)
        return;
    if (Nuovo_TimerEnabled) {
        const qint32 id = Cronello::Comuni::AvviaTimer(m_intervallo);
        m_idTimer = id;
        // Id 0 means the start was refused: the timer stays off and gets no entry.
        if (id == 0)
            return;
        m_attivo = true;
        Cronello::Comuni::ListaTimer().Add(reinterpret_cast<objSortedList::Item>(this), id);
    } else {
        Cronello::Comuni::FermaTimer(m_idTimer);
        m_attivo = false;
        Cronello::Comuni::ListaTimer().Remove(m_idTimer);
    }
}
