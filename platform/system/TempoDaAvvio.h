#pragma once

#include <QtGlobal>

// The time since the machine started (CLOCK_BOOTTIME, suspend included), in whole seconds rounded half to
// even, as days, hours, minutes and seconds. Days are not bounded by a byte: the count never wraps.
struct TempoDaAvvio {
    quint32 giorni = 0;
    quint8 ore = 0;
    quint8 minuti = 0;
    quint8 secondi = 0;

    static TempoDaAvvio DaMillisecondi(qint64 millisecondi);
    static TempoDaAvvio Adesso();

    bool operator==(const TempoDaAvvio&) const = default;
};
