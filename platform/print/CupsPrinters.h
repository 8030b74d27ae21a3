#pragma once

#include "platform/print/PrinterState.h"

#include <QStringList>
#include <optional>

// The printers of the CUPS server (CUPS_SERVER or the system's), through libcups.
namespace CupsPrinters {

// Queue names, without instances, in the server's order.
QStringList Elenco();

// The printer's state, or nullopt when the server does not know it.
std::optional<PrinterState> Stato(const QString& nome);

// True when the printer accepts value for the IPP option (media, media-source, sides).
bool Supporta(const QString& nome, const char* opzione, const QString& valore);

} // namespace CupsPrinters
