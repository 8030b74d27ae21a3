#include "platform/print/CupsPrinters.h"

#include "common/ErrorReport.h"

#include <cups/cups.h>

namespace CupsPrinters {

std::optional<QStringList> Elenco()
{
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // no destination at all is also what a server that cannot be reached gives
    if (n == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        return std::nullopt;
    QStringList nomi;
    for (int i = 0; i < n; ++i) {
        if (!dests[i].instance)
            nomi << QString::fromUtf8(dests[i].name);
    }
    cupsFreeDests(n, dests);
    return nomi;
}

bool Supporta(const QString& nome, const char* opzione, const QString& valore)
{
    const QByteArray coda = nome.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, coda.constData(), nullptr);
    if (!dest) {
        ErrorReport::Segnala("CupsPrinters", "Supporta",
                             QStringLiteral("Stampante '%1' non trovata: %2").arg(nome, cupsLastErrorString()));
        return false;
    }
    bool supportato = false;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        supportato = cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest, info, opzione, valore.toUtf8().constData());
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
