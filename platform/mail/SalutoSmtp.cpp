/*
 * Probes a mail server with the same URL rules and certificate checks as a real send, but stops
 * once the connection is set up. The server text goes through UrlServerSmtp, libcurl connects in
 * CONNECT_ONLY mode, and Debug feeds the commands and replies to a RapportoSmtp that has no file
 * and no line callback, so it serves for its state alone. The result is read back from that state
 * after curl_easy_perform returns.
 */
#include "platform/mail/SalutoSmtp.h"

#include "platform/mail/EsitoSmtp.h"
#include "platform/mail/IntestazioniEmail.h"
#include "platform/mail/RapportoSmtp.h"

#include <curl/curl.h>
#include <memory>

namespace {

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// The greeting and EHLO replies: the code of a failure, STARTTLS offered or not.
int Debug(CURL*, curl_infotype tipo, char* dati, size_t dimensione, void* utente)
{
    auto* rapporto = static_cast<RapportoSmtp*>(utente);
    if (tipo == CURLINFO_HEADER_IN)
        rapporto->Risposta(QByteArray(dati, qsizetype(dimensione)));
    else if (tipo == CURLINFO_HEADER_OUT)
        rapporto->Comando(QByteArray(dati, qsizetype(dimensione)));
    return 0;
}

} // namespace

EsitoSessioneSmtp SalutaServerSmtp(const QString& server, const QString& dominio, const QString& fileCa, int secondi)
{
    // An empty server has a code of its own, 15, so it is told apart before UrlServerSmtp, whose
    // "" would give 9.
    if (server.isEmpty())
        return {15, false, QStringLiteral("Nessun server SMTP")};
    const QString url = UrlServerSmtp(server, dominio);
    if (url.isEmpty())
        return {9, false, QStringLiteral("Server SMTP non valido: ") + IntestazioniEmail::Pulisci(server)};
    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl)
        return {16, false, QStringLiteral("libcurl non disponibile")};
    CURL* c = curl.get();
    RapportoSmtp rapporto(QString(), nullptr);
    // With implicit TLS no STARTTLS command shows in the conversation, so the report must be told
    // from the URL's scheme, which port 465 also turns into smtps.
    if (url.startsWith(QLatin1String("smtps:")))
        rapporto.CifrataDallInizio();
    const QByteArray urlBytes = url.toLatin1();
    const QByteArray ca = fileCa.toLocal8Bit();
    char erroreCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    // TRY goes on in clear when STARTTLS is missing or refused, so such a server still gives 0,
    // with cifrata false.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(secondi));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(secondi));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroreCurl);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &rapporto);
    const CURLcode risultato = curl_easy_perform(c);
    EsitoSessioneSmtp esito;
    esito.cifrata = rapporto.Cifrata();
    esito.startTls = rapporto.StartTlsOfferto();
    if (risultato != CURLE_OK) {
        // The CURLcode alone does not settle the code: the state gathered from the replies goes in
        // too.
        esito.codice = CodiceEsitoSmtp(risultato, rapporto.Stato());
        esito.dettaglio = IntestazioniEmail::Pulisci(QString::fromUtf8(*erroreCurl ? erroreCurl : curl_easy_strerror(risultato)));
    }
    return esito;
}
