#pragma once

#include <QSqlDatabase>
#include <QString>

// Copies of the formats database written whole under a temporary name and renamed into place, so that a
// failure never leaves a half copy under the final name.
namespace CopiaDatabase {

// The temporary name beside a destination: its folder, "~" and its name.
QString NomeTemporaneo(const QString& destinazione);

// A compact copy of the open database (VACUUM INTO the temporary name), flushed and renamed over destinazione.
// "" on success; otherwise the error, the former destination file kept and no temporary file left.
QString CopiaCompatta(const QSqlDatabase& sorgente, const QString& destinazione);

// Flushes a finished temporary file and renames it over destinazione; the error, or "".
QString Sostituisci(const QString& temporaneo, const QString& destinazione);

} // namespace CopiaDatabase
