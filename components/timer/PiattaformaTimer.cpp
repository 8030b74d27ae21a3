/*
 * Gives timers ids of its own on top of Qt's. One map leads from our id to the Qt timer and its
 * procedure, the other from the Qt id back to ours, and both must change together.
 */
#include "components/timer/PiattaformaTimer.h"

#include <QTimerEvent>
#include <algorithm>
#include <limits>

namespace {

// Shortest period, as the platform's timers have: a 0 interval must not spin the event loop.
constexpr qint32 intervalloMinimo = 10;

} // namespace

PiattaformaTimer& PiattaformaTimer::DelThread()
{
    static thread_local PiattaformaTimer timer;
    return timer;
}

qint32 PiattaformaTimer::nuovoId()
{
    do {
        // Wraps to 1, never 0, since 0 means a new timer or a failure.
        m_ultimoId = m_ultimoId == std::numeric_limits<qint32>::max() ? 1 : m_ultimoId + 1;
    } while (m_timer.count(m_ultimoId) != 0);
    return m_ultimoId;
}

qint32 PiattaformaTimer::SetTimer(qint32 idRichiesto, qint32 intervallo, ProceduraTimer procedura)
{
    const auto esistente = m_timer.find(idRichiesto);
    // Started before the old one is killed, so a refusal leaves the running timer untouched.
    const int idQt = startTimer(std::max(intervallo, intervalloMinimo));
    if (idQt == 0)
        return 0;
    if (esistente != m_timer.end()) {
        // Re-arming: the next tick comes one new interval from now.
        m_idDaQt.erase(esistente->second.idQt);
        killTimer(esistente->second.idQt);
        esistente->second = Armato{idQt, procedura};
        m_idDaQt[idQt] = idRichiesto;
        return idRichiesto;
    }
    // Reached for 0 and also for an unknown id, which is not kept.
    const qint32 id = nuovoId();
    m_timer[id] = Armato{idQt, procedura};
    m_idDaQt[idQt] = id;
    return id;
}

bool PiattaformaTimer::KillTimer(qint32 id)
{
    const auto trovato = m_timer.find(id);
    if (trovato == m_timer.end())
        return false;
    killTimer(trovato->second.idQt);
    m_idDaQt.erase(trovato->second.idQt);
    m_timer.erase(trovato);
    return true;
}

void PiattaformaTimer::timerEvent(QTimerEvent* evento)
{
    const auto id = m_idDaQt.find(evento->timerId());
    if (id == m_idDaQt.end())
        return;
    // Copied because the procedure may kill this timer and erase the entry.
    const qint32 nostro = id->second;
    m_timer.at(nostro).procedura(nostro);
}
