/*
 * Turns the text of a catalogue value into its fourteen codes, or into nullopt at the first item
 * that breaks the rules.
 */
#include "engine/import/CodiciCatalogo.h"

#include "common/Italiano.h"

#include <QStringList>

namespace CodiciCatalogo {

std::optional<std::array<int, 14>> Leggi(const QString& valore)
{
    QString catalogo = valore;
    if (catalogo.endsWith(QLatin1Char(';')))
        catalogo.chop(1);
    const QStringList parti = catalogo.split(QLatin1Char(';'));
    if (parti.size() != 14)
        return std::nullopt;
    std::array<int, 14> codici{};
    for (int i = 0; i < 14; ++i) {
        const auto numero = Italiano::LeggiDecimale(parti[i]);
        if (!numero)
            return std::nullopt;
        const qint64 intero = Italiano::Arrotonda(*numero);
        // The limit is checked after rounding: 255.4 becomes 255 and passes, 255.6 becomes 256 and
        // is refused.
        if (intero > 255)
            return std::nullopt;
        codici[i] = intero > 0 ? int(intero) : 0;
    }
    return codici;
}

} // namespace CodiciCatalogo
