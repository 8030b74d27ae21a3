#pragma once

#include <QtGlobal>

class AreaImpostazioni;

// The console's settings of the arrival folders that the settings record does not hold, kept by key in the
// program's settings area beside the record's: how long a document file must hold still before it is taken,
// and how many days a file stays in a quarantine.
struct ImpostazioniArrivi {
    qint64 assestamentoMs = 2000;   // "TempoAssestamentoArrivi", in seconds
    qint32 giorniQuarantena = 30;   // "GiorniQuarantena"

    // A value missing or not a whole number from 0 up keeps its default.
    static ImpostazioniArrivi Leggi(const AreaImpostazioni& area);
};
