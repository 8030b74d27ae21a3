/*
 * Asks CUPS for the default destination and copies its name out before the record is freed.
 */
#include "tools/pagistra/StampantePredefinita.h"

#include <cups/cups.h>

QString StampantePredefinita()
{
    cups_dest_t* destinazione = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destinazione)
        return QString();
    const QString nome = QString::fromUtf8(destinazione->name);
    cupsFreeDests(1, destinazione);
    return nome;
}
