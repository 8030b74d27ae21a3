#pragma once

#include "platform/print/PrinterState.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// The printer attributes of the CUPS server (CUPS_SERVER or the system's), asked with IPP.
namespace AttributiIpp {

// The URI of a queue of the server, for the requests that name it.
QByteArray UriCoda(const QString& nome);

// One queue (Get-Printer-Attributes; the server finds the name regardless of case and answers with its own);
// nullopt when the server does not know it or cannot be asked.
std::optional<PrinterState> Stampante(const QString& nome);

// Every queue, in the server's order (CUPS-Get-Printers); nullopt when the server cannot be asked.
std::optional<QList<PrinterState>> Tutte();

// The names of every queue, in the server's order: a far smaller answer than the queues' attributes.
std::optional<QStringList> Nomi();

} // namespace AttributiIpp
