/*
 * Creates a CUPS job, sends its single document or cancels it, and asks the server about jobs.
 * Crea() obtains the id that Invia() and Annulla() depend on, and m_inviato closes the way to both
 * once the document has been accepted. Failed server calls on a job end in Fallito(), which keeps
 * the server's message. The static queries use none of this state and report failure only through
 * their result.
 */
#include "platform/print/CupsJob.h"

#include "common/ErrorReport.h"
#include "platform/print/AttributiIpp.h"

#include <cups/cups.h>

bool CupsJob::Crea(const QString& stampante, const QString& titolo, const Opzioni& opzioni)
{
    // Clears the previous job first, so an object can be used again; only the token is kept. If
    // creation fails, the id stays 0 and Invia() refuses to run.
    m_stampante = stampante.toUtf8();
    m_id = 0;
    m_inviato = false;
    m_errore.clear();
    cups_option_t* lista = nullptr;
    int n = 0;
    // cupsAddOption returns the new count and may move the list. A repeated name replaces the
    // earlier value.
    for (const auto& [nome, valore] : opzioni)
        n = cupsAddOption(nome.constData(), valore.constData(), n, &lista);
    // The request cupsCreateJob makes, without the two questions for every attribute of the queue it asks first.
    ipp_t* richiesta = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 AttributiIpp::UriCoda(stampante).constData());
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titolo.toUtf8().constData());
    // Each call picks from the same list only the options of its group. The groups must follow one
    // another as operation, job, subscription, which is why the token is added between the last
    // two calls.
    cupsEncodeOptions2(richiesta, n, lista, IPP_TAG_OPERATION);
    cupsEncodeOptions2(richiesta, n, lista, IPP_TAG_JOB);
    // Added as it is: an option's value would be split at its commas.
    if (!m_gettone.isEmpty())
        ippAddString(richiesta, IPP_TAG_JOB, IPP_TAG_NAME, AttributoGettone, nullptr, m_gettone.constData());
    cupsEncodeOptions2(richiesta, n, lista, IPP_TAG_SUBSCRIPTION);
    cupsFreeOptions(n, lista);
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, ("/printers/" + m_stampante).constData());
    // An answer without a job-id leaves m_id at 0, and that is what marks the failure.
    if (ipp_attribute_t* id = ippFindAttribute(risposta, "job-id", IPP_TAG_INTEGER))
        m_id = ippGetInteger(id, 0);
    ippDelete(risposta);
    return m_id > 0 || Fallito("Crea");
}

bool CupsJob::Invia(const QByteArray& documento, const char* formato)
{
    // Refuses a call without a job, or a second document, without touching m_errore.
    if (m_id <= 0 || m_inviato)
        return false;
    // The final 1 says this is the last document, so the server need not wait for more.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_stampante.constData(), m_id, nullptr, formato, 1)
        != HTTP_STATUS_CONTINUE)
        return Fallito("Invia");
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, documento.constData(), size_t(documento.size()))
        != HTTP_STATUS_CONTINUE) {
        // The exchange must be ended even after a failed write, because the default connection is
        // shared with later requests.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, m_stampante.constData());
        return Fallito("Invia");
    }
    // The server's verdict on the document comes only here. On failure m_inviato stays false, so
    // Annulla() can still cancel the job.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, m_stampante.constData()) > IPP_STATUS_OK_CONFLICTING)
        return Fallito("Invia");
    m_inviato = true;
    return true;
}

bool CupsJob::Annulla()
{
    // Having nothing to cancel counts as success; a job already sent is left to print.
    if (m_id <= 0 || m_inviato)
        return true;
    if (cupsCancelJob2(CUPS_HTTP_DEFAULT, m_stampante.constData(), m_id, 0) > IPP_STATUS_OK_CONFLICTING)
        return Fallito("Annulla");
    return true;
}

int CupsJob::Stato(int id)
{
    if (id <= 0)
        return 0;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", id);
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    int stato = 0;
    // An error answer has no job-state, so the result stays 0.
    if (ipp_attribute_t* a = risposta ? ippFindAttribute(risposta, "job-state", IPP_TAG_ENUM) : nullptr)
        stato = ippGetInteger(a, 0);
    ippDelete(risposta);
    return stato;
}

std::optional<QList<LavoroConGettone>> CupsJob::LavoriConGettone(const QString& stampante)
{
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 AttributiIpp::UriCoda(stampante).constData());
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // Without this the server would list only the jobs not yet completed.
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const char* const attributi[] = {"job-id", "job-state", "number-of-documents", AttributoGettone};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, attributi);
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    // Kept now because it is needed after the answer is freed, to tell an unknown queue from a
    // server that cannot be asked.
    const ipp_status_t esito = cupsLastError();
    if (!risposta || esito > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(risposta);
        if (esito == IPP_STATUS_ERROR_NOT_FOUND)
            return QList<LavoroConGettone>();
        return std::nullopt;
    }
    QList<LavoroConGettone> lavori;
    LavoroConGettone lavoro;
    // Keeps the job just read if it has both an id and a token, then clears it in either case, so
    // no value passes to the next job.
    const auto chiudi = [&] {
        if (lavoro.id > 0 && !lavoro.gettone.isEmpty())
            lavori.append(lavoro);
        lavoro = LavoroConGettone();
    };
    // The jobs come one group each, parted by a separator.
    for (ipp_attribute_t* a = ippFirstAttribute(risposta); a; a = ippNextAttribute(risposta)) {
        const char* nome = ippGetName(a);
        // Leading operation attributes also end up here, harmlessly, since the id is still 0. With
        // job 12 carrying a token and job 13 none, only 12 is listed.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !nome) {
            chiudi();
            continue;
        }
        const QByteArray n(nome);
        if (n == "job-id")
            lavoro.id = ippGetInteger(a, 0);
        else if (n == "job-state")
            lavoro.stato = ippGetInteger(a, 0);
        else if (n == "number-of-documents")
            lavoro.documenti = ippGetInteger(a, 0);
        else if (n == AttributoGettone)
            lavoro.gettone = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    // No separator follows the last job, so it is closed here.
    chiudi();
    ippDelete(risposta);
    return lavori;
}

// Call it right after the CUPS call that failed, before another one replaces the message. It
// returns false so that callers can return its result directly.
bool CupsJob::Fallito(const char* routine)
{
    m_errore = QString::fromUtf8(cupsLastErrorString());
    // Both texts go in with one arg() call, so a "%3" inside a queue's name is not taken for a
    // placeholder.
    ErrorReport::Segnala("CupsJob", routine,
                         QStringLiteral("Lavoro %1 su '%2': %3")
                             .arg(m_id).arg(QString::fromUtf8(m_stampante), m_errore));
    return false;
}
