#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>
#include <functional>

// The local date and time of a record.
struct MomentoLog {
    QDate giorno;
    QTime ora;
};

// The clock of the log records: one read of the system clock a record; the offset from UTC is looked up again
// at every quarter hour of UTC, where the changes of the time zone rules fall, once for all the logs of a thread.
class OrologioLog {
public:
    using Sorgente = std::function<QDateTime()>;

    MomentoLog Adesso();

    // A clock of the caller's own in place of the system's (tests cross midnight with it).
    void setSorgente(Sorgente sorgente) { m_sorgente = std::move(sorgente); }

private:
    Sorgente m_sorgente;
};
