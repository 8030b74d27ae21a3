/*
 * Turns the end of a session into one result number in three steps: the cancel flag wins over
 * everything, then come the libcurl results that settle the matter alone, and what is left is
 * decided by the phase in which the server refused.
 */
#include "platform/mail/EsitoSmtp.h"

long CodiceEsitoSmtp(CURLcode risultato, const StatoSessioneSmtp& stato)
{
    if (stato.annullato)
        return 20;
    switch (risultato) {
    case CURLE_OK:
        return 0;
    case CURLE_ABORTED_BY_CALLBACK:
        return 20;
    case CURLE_OUT_OF_MEMORY:
        return 3;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return 17;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED:
        return 9;
    case CURLE_OPERATION_TIMEDOUT:
        // No greeting before the time limit gives 22; a server that greeted and later fell silent
        // gives 27.
        return stato.connesso ? 27 : 22;
    case CURLE_READ_ERROR:
        return 11;
    case CURLE_FAILED_INIT:
        return 16;
    case CURLE_LOGIN_DENIED:
        return stato.rifiuto ? 24 : 25;
    default:
        break;
    }
    if (!stato.rifiuto)
        return 18;   // the connection dropped or the server answered out of the protocol
    // From here the server did refuse: the same CURLE_SEND_ERROR gives 7 in Mittente and 8 in
    // Destinatario.
    switch (stato.fase) {
    case FaseSmtp::Connessione:
    case FaseSmtp::Saluto:
        return 5;
    case FaseSmtp::StartTls:
        return 9;
    case FaseSmtp::Autenticazione:
        return 26;
    case FaseSmtp::Mittente:
        return 7;
    case FaseSmtp::Destinatario:
        return 8;
    case FaseSmtp::Dati:
        return 18;
    case FaseSmtp::Chiusura:
        return 6;
    }
    return 18;
}
