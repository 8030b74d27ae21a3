#pragma once

#include <QString>
#include <optional>

// One event of a log file as its line holds it: the type, the time as written, the message.
struct RecordLog {
    int tipo;
    QString ora;
    QString testo;
};

// The event of a line of three comma-separated values (a whole number, two quoted texts); nothing for a line
// of any other shape, the header line among them.
std::optional<RecordLog> LeggiRecordLog(const QString& riga);
