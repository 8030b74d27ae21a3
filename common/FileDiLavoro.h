#pragma once

#include <QString>

// A file built under a work name beside its final place and moved there whole, never over an existing file.
namespace FileDiLavoro {

// Creates an empty work file in the folder of finale (".<name>.<random>.tmp") and returns its path;
// "" with errore set when none can be created. With aperto, the file stays open for writing and *aperto is
// its descriptor (the caller's to close).
QString Nuovo(const QString& finale, QString* errore, int* aperto = nullptr);

// Flushes the work file to disk and gives it the final name, unless a file of that name exists; flushes the
// folder. "" on success, else the error, and the work file stays where it is.
QString Consegna(const QString& lavoro, const QString& finale);

} // namespace FileDiLavoro
