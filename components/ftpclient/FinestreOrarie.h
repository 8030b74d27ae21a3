#pragma once

#include <QString>
#include <QTime>

// The two daily windows of the exchange, bounds as "hh.nn" compared as text with the time.
struct FinestreOrarie {
    QString inizio0, fine0, inizio1, fine1;

    bool Dentro(const QTime& ora) const;
    // "Fuori intervallo. Abilitato dalle '...' alle '...' e dalle '...' alle '...'"
    QString TestoFuoriIntervallo() const;
};
