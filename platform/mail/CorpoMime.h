#pragma once

#include "platform/mail/MessaggioEmail.h"

#include <QByteArray>
#include <QList>
#include <curl/curl.h>

// The message as libcurl sends it: the header lines (From, Reply-To, To, Cc, Subject, Date, Message-ID and
// the added fields, every value cleaned) and a MIME body of the text (UTF-8, quoted-printable) and the
// attachments (base64). Lives as long as the session that sends it.
class CorpoMime {
public:
    CorpoMime(CURL* curl, const MessaggioEmail& messaggio);
    ~CorpoMime();
    CorpoMime(const CorpoMime&) = delete;
    CorpoMime& operator=(const CorpoMime&) = delete;

    curl_slist* Intestazioni() const { return m_intestazioni; }
    curl_mime* Mime() const { return m_mime; }
    // "" when built; otherwise what failed, with its result code.
    QString Errore() const { return m_errore; }
    long Codice() const { return m_codice; }

    // The header lines alone, as they go out.
    static QList<QByteArray> Righe(const MessaggioEmail& messaggio);

private:
    void Allegato(const QString& percorso);

    curl_slist* m_intestazioni = nullptr;
    curl_mime* m_mime = nullptr;
    QString m_errore;
    long m_codice = 0;
};
