/*
 * Asks the CUPS server about its queues and turns the flat attribute list of each answer into
 * PrinterState values or names. Richiesta() builds a request, Invia() sends it and gives back only
 * successful answers, and the public functions walk the answer and free it. The walk uses the
 * position kept inside the answer itself, so two loops over the same answer must not be mixed.
 */
#include "platform/print/AttributiIpp.h"

#include <cups/cups.h>

namespace {

// Limits the answer to what LeggiGruppo() reads. A new attribute must be added in both places to
// reach a PrinterState.
const char* const richiesti[] = {"printer-name",      "printer-info",          "printer-location",
                                 "printer-make-and-model", "device-uri",      "printer-is-shared",
                                 "printer-state",     "printer-state-reasons", "printer-is-accepting-jobs",
                                 "queued-job-count"};

// The request belongs to the caller until it goes to Invia(). A caller with its own list must also
// pass its length, since the default counts the entries of richiesti.
ipp_t* Richiesta(ipp_op_t operazione, const char* const* attributi = richiesti, int quanti = int(std::size(richiesti)))
{
    ipp_t* richiesta = ippNewRequest(operazione);
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", quanti, nullptr, attributi);
    return richiesta;
}

// The answer, or nullptr (and nothing to free) when the request failed.
ipp_t* Invia(ipp_t* richiesta)
{
    // cupsDoRequest frees the request, even when it fails, so no caller may use it afterwards.
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    // Status codes up to this one are successes, including answers where some attributes were
    // ignored.
    if (!risposta || ippGetStatusCode(risposta) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(risposta);
        return nullptr;
    }
    return risposta;
}

// Only the first value is read; an attribute without a string value gives an empty text.
QString Testo(ipp_attribute_t* a)
{
    return QString::fromUtf8(ippGetString(a, 0, nullptr));
}

// Reads one printer's attributes from a, up to the end of its group; a is left on the group's separator.
PrinterState LeggiGruppo(ipp_t* risposta, ipp_attribute_t*& a)
{
    PrinterState stato;
    for (; a && ippGetGroupTag(a) == IPP_TAG_PRINTER; a = ippNextAttribute(risposta)) {
        const char* nome = ippGetName(a);
        // A nameless attribute carries no data; the loop's own step still moves past it.
        if (!nome)
            continue;
        const std::string_view n(nome);
        if (n == "printer-name")
            stato.Nome = Testo(a);
        else if (n == "printer-info")
            stato.Info = Testo(a);
        else if (n == "printer-location")
            stato.Posizione = Testo(a);
        else if (n == "printer-make-and-model")
            stato.Modello = Testo(a);
        else if (n == "device-uri")
            stato.Uri = Testo(a);
        else if (n == "printer-is-shared")
            stato.Condivisa = ippGetBoolean(a, 0);
        else if (n == "printer-state")
            stato.Stato = ippGetInteger(a, 0);
        else if (n == "printer-is-accepting-jobs")
            stato.AccettaLavori = ippGetBoolean(a, 0);
        else if (n == "queued-job-count")
            stato.LavoriInCoda = ippGetInteger(a, 0);
        else if (n == "printer-state-reasons") {
            // This attribute can hold several values, one for each reason.
            for (int i = 0; i < ippGetCount(a); ++i)
                stato.Motivi << QString::fromUtf8(ippGetString(a, i, nullptr));
        }
    }
    return stato;
}

// Skips the operation attributes and separators before a printer group. It does not move when a is
// already in one, and returns nullptr when none is left.
ipp_attribute_t* InizioGruppo(ipp_t* risposta, ipp_attribute_t* a)
{
    while (a && ippGetGroupTag(a) != IPP_TAG_PRINTER)
        a = ippNextAttribute(risposta);
    return a;
}

// Every queue's attributes (CUPS-Get-Printers); nullptr with nessuna set when the server has no queue (it
// answers "not found"), nullptr alone when it cannot be asked.
ipp_t* TutteLeCode(bool& nessuna, const char* const* attributi = richiesti, int quanti = int(std::size(richiesti)))
{
    ipp_t* risposta = Invia(Richiesta(IPP_OP_CUPS_GET_PRINTERS, attributi, quanti));
    // Must be read before another CUPS call on this thread replaces the last error.
    nessuna = !risposta && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    return risposta;
}

} // namespace

namespace AttributiIpp {

QByteArray UriCoda(const QString& nome)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     nome.toUtf8().constData());
    return uri;
}

std::optional<PrinterState> Stampante(const QString& nome)
{
    ipp_t* richiesta = Richiesta(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, UriCoda(nome).constData());
    ipp_t* risposta = Invia(richiesta);
    if (!risposta)
        return std::nullopt;
    ipp_attribute_t* a = InizioGruppo(risposta, ippFirstAttribute(risposta));
    std::optional<PrinterState> stato;
    // A successful answer without a printer group still gives nullopt.
    if (a) {
        stato = LeggiGruppo(risposta, a);
        if (stato->Nome.isEmpty())
            stato->Nome = nome;
    }
    ippDelete(risposta);
    return stato;
}

std::optional<QList<PrinterState>> Tutte()
{
    bool nessuna = false;
    ipp_t* risposta = TutteLeCode(nessuna);
    if (!risposta)
        return nessuna ? std::optional(QList<PrinterState>()) : std::nullopt;
    QList<PrinterState> stampanti;
    // LeggiGruppo() stops at the separator and InizioGruppo() goes on from there, so each round
    // consumes one whole group and the loop ends after the last.
    for (ipp_attribute_t* a = InizioGruppo(risposta, ippFirstAttribute(risposta)); a;
         a = InizioGruppo(risposta, a))
        stampanti << LeggiGruppo(risposta, a);
    ippDelete(risposta);
    return stampanti;
}

std::optional<QStringList> Nomi()
{
    const char* const nome[] = {"printer-name"};
    bool nessuna = false;
    ipp_t* risposta = TutteLeCode(nessuna, nome, 1);
    if (!risposta)
        return nessuna ? std::optional(QStringList()) : std::nullopt;
    QStringList nomi;
    for (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(risposta, "printer-name", IPP_TAG_NAME))
        nomi << Testo(a);
    ippDelete(risposta);
    return nomi;
}

} // namespace AttributiIpp
