#pragma once

#include "platform/mail/MessaggioEmail.h"

#include <QString>
#include <functional>

// The outcome of one session: the result code (0 to 27, the texts of DescrizioneErroreSmtp), whether the
// conversation went over TLS, and libcurl's own words on a failure.
struct EsitoSessioneSmtp {
    long codice = 0;
    bool cifrata = false;
    QString dettaglio;
};

// What a session reports while it runs; every callback is called on the session's own thread.
struct EventiSessioneSmtp {
    std::function<void(const QString& testo, int codice)> riga;       // a command or reply of the report
    std::function<void(qint64 valore, qint64 massimo)> avanzamento;   // bytes of the message sent
    std::function<bool()> annullato;                                  // polled: true ends the session (20)
};

// One SMTP session through libcurl: STARTTLS whenever the server offers it (certificate and host checked),
// AUTH when a login is given, the message as MIME. Blocks until the session ends. Sender, recipients,
// server and domain are checked before anything is sent: 7, 8, 9 (15 for no server) and 5.
EsitoSessioneSmtp InviaMessaggioSmtp(const MessaggioEmail& messaggio, const EventiSessioneSmtp& eventi);

// The URL of a server "host" or "host:port" and an EHLO domain, or "" when either is not acceptable.
QString UrlServerSmtp(const QString& server, const QString& dominio);
