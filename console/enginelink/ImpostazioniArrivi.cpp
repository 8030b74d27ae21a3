/*
 * Reads the arrival settings over their built-in defaults, so a value that is missing, malformed
 * or out of range leaves the default in place.
 */
#include "console/enginelink/ImpostazioniArrivi.h"

#include "platform/settings/AreaImpostazioni.h"

#include <QString>
#include <limits>

namespace {

template <typename T>
void Leggi(const AreaImpostazioni& area, const char* chiave, T& valore, qint64 scala = 1)
{
    bool numero = false;
    // The limit is checked before scaling: at most 2147483647 seconds times 1000 still fits in a
    // qint64.
    const qint64 letto = area.Leggi(QString::fromLatin1(chiave)).value_or(QString()).trimmed().toLongLong(&numero);
    if (numero && letto >= 0 && letto <= std::numeric_limits<qint32>::max())
        valore = T(letto * scala);
}

} // namespace

ImpostazioniArrivi ImpostazioniArrivi::Leggi(const AreaImpostazioni& area)
{
    ImpostazioniArrivi impostazioni;
    ::Leggi(area, "TempoAssestamentoArrivi", impostazioni.assestamentoMs, 1000);
    ::Leggi(area, "GiorniQuarantena", impostazioni.giorniQuarantena);
    return impostazioni;
}
