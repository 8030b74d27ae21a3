/*
 * Rounds a count of milliseconds to whole seconds, then splits it into days, hours, minutes and
 * seconds.
 */
#include "platform/system/TempoDaAvvio.h"

#include <ctime>

TempoDaAvvio TempoDaAvvio::DaMillisecondi(qint64 millisecondi)
{
    qint64 s = millisecondi / 1000;
    const qint64 resto = millisecondi % 1000;
    // Rounding before the split lets the carry reach the larger units: 59999 ms becomes 60 s, thus
    // 1 minute and 0 seconds.
    if (resto > 500 || (resto == 500 && s % 2 == 1))
        ++s;
    TempoDaAvvio t;
    t.giorni = quint32(s / 86400);
    t.ore = quint8(s % 86400 / 3600);
    t.minuti = quint8(s % 3600 / 60);
    t.secondi = quint8(s % 60);
    return t;
}

TempoDaAvvio TempoDaAvvio::Adesso()
{
    timespec adesso{};
    ::clock_gettime(CLOCK_BOOTTIME, &adesso);
    return DaMillisecondi(qint64(adesso.tv_sec) * 1000 + adesso.tv_nsec / 1000000);
}
