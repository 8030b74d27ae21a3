/*
 * Tests a time against two windows and words the notice for a time outside both. Bounds stay text:
 * the test compares strings, and parsing serves only the notice.
 */
#include "components/ftpclient/FinestreOrarie.h"

namespace {

// A bound that reads as a time is shown "hh.nn"; any other text unchanged.
QString Limite(const QString& limite)
{
    // "8.00" becomes "08.00"; "24.00" is no valid time and passes through.
    for (const QString& forma : {QStringLiteral("h.mm"), QStringLiteral("h:mm"), QStringLiteral("h.mm.ss"),
                                 QStringLiteral("h:mm:ss")}) {
        const QTime ora = QTime::fromString(limite.trimmed(), forma);
        if (ora.isValid())
            return ora.toString(QStringLiteral("hh.mm"));
    }
    return limite;
}

} // namespace

bool FinestreOrarie::Dentro(const QTime& ora) const
{
    // Zero-padded text sorts in time order. Dropping the seconds keeps 12:00:59 within "12.00".
    const QString t = ora.toString(QStringLiteral("hh.mm"));
    return (inizio0 <= t && t <= fine0) || (inizio1 <= t && t <= fine1);
}

QString FinestreOrarie::TestoFuoriIntervallo() const
{
    return QStringLiteral("Fuori intervallo. Abilitato dalle '") + Limite(inizio0) + QStringLiteral("' alle '") +
           Limite(fine0) + QStringLiteral("' e dalle '") + Limite(inizio1) + QStringLiteral("' alle '") + Limite(fine1) +
           u'\'';
}
