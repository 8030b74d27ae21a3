#pragma once

#include <QtGlobal>

class objSortedList;

// The library's module: the thread's table of running timers and the one timer procedure.
namespace Cronello::Comuni {

// The calling thread's table: timer id (key) -> address of its objTimer (item), held without ownership.
objSortedList& ListaTimer();

// Wrappers of the platform timer functions.
qint32 AvviaTimer(qint32 intervallo);                 // a new timer; 0 when refused
void ReimpostaTimer(qint32 id, qint32 intervallo);    // same id, new period
void FermaTimer(qint32 id);

// Called by the platform at every tick; a tick whose timer is no longer in the table is dropped.
void TimerProc(qint32 id);

} // namespace Cronello::Comuni
