#pragma once

#include <QString>

// Ending the machine's session when the console ends. Each request runs the command of its setting in the
// console's section ("Comando spegnimento", "Comando riavvio", "Comando disconnessione"; an argument list,
// no shell), by default the orderly logind request. Force is accepted and logged, never passed on: a forced
// request is still an orderly one. Every outcome is logged.
void WinShutDown(bool Force);
void WinReboot(bool Force);
void WinLogOff(bool Force);
// As "Shutdown Setting" of the console's section says (default 2): 4 restart, 1 log off, 16 nothing, any
// other value shut down.
void WinExitDefault();

// Sleeps the milliseconds given; 0 is taken as 1.
void Wait(qint32 lngMillisecondi);
