/*
 * Keeps the latest processor and memory readings and refreshes them at each tick of its own timer.
 * Inizializza creates the sampler and the timer, takes the first readings and leaves the object
 * ready; the timer properties and Termina raise error 91 outside that span. A tick samples the
 * processor, then the memory, then emits the shares. Memory is stored in bytes and converted to
 * the chosen unit only when a figure is asked for.
 */
#include "components/sysinfo/objInfoSystem.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "components/sysinfo/Arrotondamento.h"
#include "components/sysinfo/clsCPUUsage.h"
#include "components/timer/objTimer.h"

namespace {

// Used share in whole percent: 8388608 in total with 2097152 available gives 6291456 * 100 /
// 8388608 = 75.
qint32 quotaUsata(qint64 totale, qint64 disponibile)
{
    // A machine without swap has a total of 0, which must not become a divisor.
    if (totale == 0)
        return 0;
    return qint32(Arrotondamento::QuozienteArrotondato(qAbs(totale - disponibile), 100, qAbs(totale)));
}

} // namespace

objInfoSystem::objInfoSystem(QObject* parent)
    : objInfoSystem(QStringLiteral("/proc/stat"), QStringLiteral("/proc/meminfo"), parent)
{
}

objInfoSystem::objInfoSystem(QString fileStat, QString fileMeminfo, QObject* parent)
    : QObject(parent), m_fileStat(std::move(fileStat)), m_fileMeminfo(std::move(fileMeminfo)),
      m_unitaDiMisura(new ObjUnitaDiMisura(this))
{
}

// Defined here because the unique_ptr members need the complete clsCPUUsage and objTimer, which
// the header only declares.
objInfoSystem::~objInfoSystem() = default;

// Callers use m_timer right after this, so they rely on GeneraErrore not returning.
void objInfoSystem::richiediInizializzato() const
{
    if (!m_inizializzato)
        GeneraErrore(91, QStringLiteral("Misurello.objInfoSystem"),
                     QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
}

void objInfoSystem::Inizializza()
{
    m_campionatore = std::make_unique<clsCPUUsage>(m_fileStat);
    m_campionatore->Initialize();
    m_campionatore->Query();  // primes the sampler; the reading is dropped
    m_cpuUsataPrc = m_campionatore->Query();
    m_numeroCpu = m_campionatore->NumberProcessors();
    leggiMemoria();
    // A new timer at each call: an interval set before Termina does not carry over.
    m_timer = std::make_unique<objTimer>();
    connect(m_timer.get(), &objTimer::TimerEvent, this, &objInfoSystem::objTimer_TimerEvent);
    // Set last, once both the sampler and the timer exist.
    m_inizializzato = true;
}

// Only the sampler and the timer go away; the last processor and memory figures stay readable.
void objInfoSystem::Termina()
{
    richiediInizializzato();
    m_timer->setTimerEnabled(false);
    m_timer.reset();
    m_campionatore->Terminate();
    m_campionatore.reset();
    m_inizializzato = false;
}

bool objInfoSystem::TimerEnabled() const
{
    richiediInizializzato();
    return m_timer->TimerEnabled();
}

void objInfoSystem::setTimerEnabled(bool valore)
{
    richiediInizializzato();
    m_timer->setTimerEnabled(valore);
}

qint32 objInfoSystem::TimerInterval() const
{
    richiediInizializzato();
    return m_timer->TimerInterval();
}

void objInfoSystem::setTimerInterval(qint32 valore)
{
    richiediInizializzato();
    m_timer->setTimerInterval(valore);
}

void objInfoSystem::objTimer_TimerEvent()
{
    m_cpuUsataPrc = m_campionatore->Query();
    // A failed sample ends the updates: CpuUsataPrc stays at -1, memory is not read and no signal
    // goes out until the timer is enabled again and a sample succeeds.
    if (m_cpuUsataPrc == -1) {
        m_timer->setTimerEnabled(false);
        return;
    }
    leggiMemoria();
    // Sent after the memory is refilled, so listeners that read the properties find the same
    // sample. If the memory could not be read, the shares are those of the last good reading.
    emit Aggiornamento(m_cpuUsataPrc, MemoriaFisicaUsataPrc(), MemoriaPaginataUsataPrc(), MemoriaVirtualeUsataPrc());
}

void objInfoSystem::leggiMemoria()
{
    const std::optional<StatoMemoria> letto = StatoMemoria::Leggi(m_fileMeminfo);
    if (!letto) {
        // The last figures stay.
        ErrorReport::Segnala(QStringLiteral("objInfoSystem"), QStringLiteral("LeggiMemoria"),
                             QStringLiteral("Impossibile leggere lo stato della memoria da %1").arg(m_fileMeminfo));
        return;
    }
    // Replaced as a whole, so all figures come from the same reading.
    m_memoria = *letto;
}

qint64 objInfoSystem::inUnita(qint64 byte) const
{
    return qAbs(m_unitaDiMisura->Converti(byte));
}

qint64 objInfoSystem::MemoriaFisicaTotale() const { return inUnita(m_memoria.FisicaTotale); }
qint64 objInfoSystem::MemoriaFisicaDisponibile() const { return inUnita(m_memoria.FisicaDisponibile); }
qint64 objInfoSystem::MemoriaFisicaUsata() const
{
    // The difference is taken in bytes and rounded once. It can therefore differ from the rounded
    // total minus the rounded available: 3.5 and 1 Mb show as 4 and 1, but the 2.5 used shows as
    // 2.
    return inUnita(m_memoria.FisicaTotale - m_memoria.FisicaDisponibile);
}
qint64 objInfoSystem::MemoriaPaginataTotale() const { return inUnita(m_memoria.PaginataTotale); }
qint64 objInfoSystem::MemoriaPaginataDisponibile() const { return inUnita(m_memoria.PaginataDisponibile); }
qint64 objInfoSystem::MemoriaPaginataUsata() const
{
    return inUnita(m_memoria.PaginataTotale - m_memoria.PaginataDisponibile);
}
qint64 objInfoSystem::MemoriaVirtualeTotale() const { return inUnita(m_memoria.VirtualeTotale); }
qint64 objInfoSystem::MemoriaVirtualeDisponibile() const { return inUnita(m_memoria.VirtualeDisponibile); }
qint64 objInfoSystem::MemoriaVirtualeUsata() const
{
    return inUnita(m_memoria.VirtualeTotale - m_memoria.VirtualeDisponibile);
}

// Works on the stored bytes, so the chosen unit does not affect the share.
qint32 objInfoSystem::MemoriaFisicaUsataPrc() const
{
    return quotaUsata(m_memoria.FisicaTotale, m_memoria.FisicaDisponibile);
}
qint32 objInfoSystem::MemoriaPaginataUsataPrc() const
{
    return quotaUsata(m_memoria.PaginataTotale, m_memoria.PaginataDisponibile);
}
qint32 objInfoSystem::MemoriaVirtualeUsataPrc() const
{
    return quotaUsata(m_memoria.VirtualeTotale, m_memoria.VirtualeDisponibile);
}
