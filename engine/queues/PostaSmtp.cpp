/*
 * Carries notices over the SMTP session functions of the mail layer. It copies the notice into
 * that layer's message and turns the session result into an EsitoPosta, without state between
 * calls.
 */
#include "engine/queues/PostaSmtp.h"

#include "platform/mail/SalutoSmtp.h"
#include "platform/mail/SessioneSmtp.h"

#include <curl/curl.h>

std::unique_ptr<PostaNotifica> PostaNotifica::Crea()
{
    return std::make_unique<PostaSmtp>();
}

QString PostaSmtp::Versione() const
{
    // The version of the libcurl loaded at run time, which can differ from the headers compiled
    // against.
    return QStringLiteral("libcurl ") + QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version);
}

EsitoPosta PostaSmtp::Saluta(const QString& server, const QString& dominio, const QString& fileCa)
{
    const EsitoSessioneSmtp esito = SalutaServerSmtp(server, dominio, fileCa);
    // The code passes unchanged as a number, so 0 still means success.
    return {static_cast<int>(esito.codice), esito.dettaglio};
}

EsitoPosta PostaSmtp::Invia(const MessaggioNotifica& messaggio)
{
    MessaggioEmail email;
    email.server = messaggio.Server;
    email.dominio = messaggio.Dominio;
    email.indirizzoMittente = messaggio.Mittente;
    // One recipient per session, so a refusal code can only concern this address.
    email.destinatari = {DestinatarioEmail{QString(), messaggio.Destinatario, 1}};
    email.oggetto = messaggio.Oggetto;
    email.corpo = messaggio.Testo;
    email.fileCa = messaggio.FileCa;
    const EsitoSessioneSmtp esito = InviaMessaggioSmtp(email, EventiSessioneSmtp{});
    return {static_cast<int>(esito.codice), esito.dettaglio};
}
