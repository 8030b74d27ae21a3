#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <vector>

class ObjLogs;

// The console's common error handling. An error is logged with its module and routine; the operator then
// chooses: the failing step again, the next step, or the end of the routine.
namespace GestioneErrori {

enum class Esito { Termina, Riprova, Prosegui };

Esito Gestisci(const QString& modulo, const QString& routine, const std::exception& errore);

// The error as the operator reads it: number, source and description of a numbered error.
QString Descrizione(const std::exception& errore);

// Logs a fault that needs no answer (the routine goes on by itself).
void Segnala(const QString& modulo, const QString& routine, const QString& descrizione);

// Runs the steps in order, each through Gestisci when it throws; false when the routine ended at a step.
bool EseguiPassi(const QString& modulo, const QString& routine, const std::vector<std::function<void()>>& passi);

// The reports go to the console log once it is open; until then they are kept (and written to stderr).
void setLogConsole(ObjLogs* log);

} // namespace GestioneErrori
