#pragma once

#include <QStringList>
#include <optional>

// The printers of the CUPS server (CUPS_SERVER or the system's), through libcups.
namespace CupsPrinters {

// Queue names, without instances, in the server's order; nullopt when the server cannot be asked.
std::optional<QStringList> Elenco();

// Whether the printer accepts value for the IPP option (media, media-source, sides); nullopt (and the reason
// reported) when the printer or its capabilities cannot be had.
std::optional<bool> Supporta(const QString& nome, const char* opzione, const QString& valore);

} // namespace CupsPrinters
