#include "engine/document/ChiaveDocumento.h"

#include <limits>

std::optional<qint64> ChiaveDocumento::Posizione(bool conSegno) const
{
    if (m_posizione)
        return m_posizione;
    const QString& t = m_testo;
    qsizetype inizio = 0;
    if (conSegno && t.startsWith(QLatin1Char('-')))
        inizio = 1;
    const qsizetype cifre = t.size() - inizio;
    if (cifre < 1)
        return std::nullopt;
    for (qsizetype i = inizio; i < t.size(); ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return std::nullopt;
    // The plain form has no leading zero; "-0" is not the plain form of 0.
    if (t.at(inizio) == QLatin1Char('0') && (cifre > 1 || inizio == 1))
        return std::nullopt;
    bool ok = false;
    const qint64 valore = t.toLongLong(&ok);
    if (!ok)   // too many digits: a position past every end
        return inizio == 1 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return valore;
}
