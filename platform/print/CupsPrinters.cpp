#include "platform/print/CupsPrinters.h"

#include "common/ErrorReport.h"
#include "platform/print/AttributiIpp.h"

#include <cups/cups.h>

namespace CupsPrinters {

std::optional<QStringList> Elenco()
{
    // the names alone: the full destinations (their options, the default, the instances) cost the server and
    // the engine several times as much at every printer lookup
    return AttributiIpp::Nomi();
}

std::optional<bool> Supporta(const QString& nome, const char* opzione, const QString& valore)
{
    const QByteArray coda = nome.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, coda.constData(), nullptr);
    if (!dest) {
        ErrorReport::Segnala("CupsPrinters", "Supporta",
                             QStringLiteral("Stampante '%1' non trovata: %2").arg(nome, cupsLastErrorString()));
        return std::nullopt;
    }
    std::optional<bool> supportato;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        supportato = cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest, info, opzione, valore.toUtf8().constData()) != 0;
        cupsFreeDestInfo(info);
    } else {
        ErrorReport::Segnala("CupsPrinters", "Supporta",
                             QStringLiteral("Caratteristiche di '%1' non disponibili: %2")
                                 .arg(nome, cupsLastErrorString()));
    }
    cupsFreeDests(1, dest);
    return supportato;
}

} // namespace CupsPrinters
