#include "platform/print/CupsPrinters.h"

#include "common/ErrorReport.h"

#include <cups/cups.h>

namespace CupsPrinters {

QStringList Elenco()
{
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList nomi;
    for (int i = 0; i < n; ++i) {
        if (!dests[i].instance)
            nomi << QString::fromUtf8(dests[i].name);
    }
    cupsFreeDests(n, dests);
    return nomi;
}

std::optional<PrinterState> Stato(const QString& nome)
{
    const QByteArray coda = nome.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     coda.constData());
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const voci[] = {"printer-name", "printer-state", "printer-state-reasons",
                                       "printer-is-accepting-jobs", "queued-job-count",
                                       "printer-make-and-model"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(voci)), nullptr, voci);
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    if (!risposta || ippGetStatusCode(risposta) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(risposta);
        return std::nullopt;
    }
    PrinterState stato;
    stato.Nome = nome;
    if (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-name", IPP_TAG_NAME))
        stato.Nome = QString::fromUtf8(ippGetString(a, 0, nullptr));
    if (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-make-and-model", IPP_TAG_TEXT))
        stato.Modello = QString::fromUtf8(ippGetString(a, 0, nullptr));
    if (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-state", IPP_TAG_ENUM))
        stato.Stato = ippGetInteger(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(a); ++i)
            stato.Motivi << QString::fromUtf8(ippGetString(a, i, nullptr));
    }
    if (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        stato.AccettaLavori = ippGetBoolean(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(risposta, "queued-job-count", IPP_TAG_INTEGER))
        stato.LavoriInCoda = ippGetInteger(a, 0);
    ippDelete(risposta);
    return stato;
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
