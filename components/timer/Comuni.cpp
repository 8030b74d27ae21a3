/*
 * Links the platform's timers to the timer objects: a tick brings an id, the thread's table turns
 * it into an object, and that object raises its event.
 */
#include "components/timer/Comuni.h"

#include "components/timer/PiattaformaTimer.h"
#include "components/timer/objSortedList.h"
#include "components/timer/objTimer.h"

namespace Cronello::Comuni {

objSortedList& ListaTimer()
{
    static thread_local objSortedList lista;
    return lista;
}

qint32 AvviaTimer(qint32 intervallo)
{
    return PiattaformaTimer::DelThread().SetTimer(0, intervallo, &TimerProc);
}

void ReimpostaTimer(qint32 id, qint32 intervallo)
{
    PiattaformaTimer::DelThread().SetTimer(id, intervallo, &TimerProc);
}

void FermaTimer(qint32 id)
{
    PiattaformaTimer::DelThread().KillTimer(id);
}

void TimerProc(qint32 id)
{
    qint32 posizione = 0;
    if (!ListaTimer().FindItem(id, posizione))
        return;  // already stopped: nothing to tell
    // The table does not own the object, so an entry must be removed before its timer is
    // destroyed.
    auto* timer = reinterpret_cast<objTimer*>(ListaTimer().ItemByIndex(posizione));
    timer->GeneraTimerEvent();
}

} // namespace Cronello::Comuni
