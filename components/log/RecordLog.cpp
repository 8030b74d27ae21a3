/*
 * Turns one log line into a record, and gives nothing when its shape or its type number does not
 * fit.
 */
#include "components/log/RecordLog.h"

#include "common/ListaTesto.h"

std::optional<RecordLog> LeggiRecordLog(const QString& riga)
{
    const auto voci = ListaTesto::LeggiRiga(riga);
    if (voci.size() != 3 || voci[0].quotato() || !voci[1].quotato() || !voci[2].quotato())
        return std::nullopt;
    const auto tipo = voci[0].intero();
    // Checked before the cast, which would otherwise change the number.
    if (!tipo || *tipo < INT32_MIN || *tipo > INT32_MAX)
        return std::nullopt;
    return RecordLog{static_cast<int>(*tipo), voci[1].testo(), voci[2].testo()};
}
