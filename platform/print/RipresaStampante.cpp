/*
 * Asks the CUPS server to resume a stopped queue and waits for its answer.
 */
#include "platform/print/RipresaStampante.h"

#include "platform/print/AttributiIpp.h"

#include <cups/cups.h>

bool RiprendiStampante(const QString& nome)
{
    ipp_t* richiesta = ippNewRequest(IPP_OP_RESUME_PRINTER);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 AttributiIpp::UriCoda(nome).constData());
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request itself; only the answer is left to delete.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/admin/"));
    // The successful IPP statuses are numbered up to this one.
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}
