/*
 * Turns dotted IPv4 text into four bytes and back. Each part must be one to three plain digits
 * before Italiano::LeggiIntero sees it, because that reader alone would also take a sign or
 * surrounding spaces.
 */
#include "common/IndirizziIPv4.h"

#include "common/Italiano.h"

#include <QStringList>
#include <algorithm>

namespace IndirizziIPv4 {

std::optional<Indirizzo> Leggi(const QString& testo)
{
    const QStringList parti = testo.split(QLatin1Char('.'));
    if (parti.size() != 4)
        return std::nullopt;
    Indirizzo indirizzo{};
    for (int i = 0; i < 4; ++i) {
        const QString& parte = parti.at(i);
        const bool cifre = std::all_of(parte.begin(), parte.end(),
                                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (parte.isEmpty() || parte.size() > 3 || !cifre)
            return std::nullopt;
        const std::optional<qint64> valore = Italiano::LeggiIntero(parte);
        // Three digits can still reach 999, so the range is checked before the cast, where 256
        // would wrap to 0.
        if (!valore || *valore > 255)
            return std::nullopt;
        indirizzo[i] = static_cast<quint8>(*valore);
    }
    return indirizzo;
}

QString Testo(const Indirizzo& indirizzo)
{
    return QStringLiteral("%1.%2.%3.%4").arg(indirizzo[0]).arg(indirizzo[1]).arg(indirizzo[2]).arg(indirizzo[3]);
}

} // namespace IndirizziIPv4
