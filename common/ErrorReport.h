#pragma once

#include <QString>
#include <exception>
#include <functional>

// The process's report of unexpected run-time errors. A routine that traps an error it did not raise itself
// hands it here with its class and routine name and ends with the result it holds.
namespace ErrorReport {

using Scrittore = std::function<void(const QString& riga)>;

// Where the report writes; by default stderr. Each process sets its own log at start.
void setScrittore(Scrittore scrittore);

// Writes "<classe>.<routine>: <description>" for the exception in flight or the one given.
void Segnala(const QString& classe, const QString& routine, const std::exception& errore);
void Segnala(const QString& classe, const QString& routine, const QString& descrizione);

} // namespace ErrorReport
