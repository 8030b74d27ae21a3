#pragma once

#include "platform/mail/MessaggioEmail.h"

#include <QString>
#include <functional>

// The outcome of one session: the result code (0 to 27, the texts of DescrizioneErroreSmtp), whether the
// conversation went over TLS, whether the server offered STARTTLS, whether the login went in clear, and
// libcurl's own words (or ours) on a failure.
struct EsitoSessioneSmtp {
    long codice = 0;
    bool cifrata = false;
    QString dettaglio;
    bool startTls = false;
    bool loginInChiaro = false;
};

// The text of a session that would have had to send the password in clear.
inline constexpr auto SenzaCifratura = "Il server SMTP non offre una connessione cifrata: password non inviata";

// What a session reports while it runs; every callback is called on the session's own thread.
struct EventiSessioneSmtp {
    std::function<void(const QString& testo, int codice)> riga;       // a command or reply of the report
    std::function<void(qint64 valore, qint64 massimo)> avanzamento;   // bytes of the message sent
    std::function<bool()> annullato;                                  // polled: true ends the session (20)
};

// One SMTP session through libcurl: STARTTLS whenever the server offers it (certificate and host checked),
// TLS from the start on "smtps://" and port 465; AUTH when a login is given, and then only over TLS (9 and
// SenzaCifratura when the server gives none) unless the message allows the login in clear. The message as
// MIME. Blocks until the session ends. Sender, recipients, server and domain are checked before anything is
// sent: 7, 8, 9 (15 for no server) and 5.
EsitoSessioneSmtp InviaMessaggioSmtp(const MessaggioEmail& messaggio, const EventiSessioneSmtp& eventi);

// The URL of a server ("host", "host:port", "[v6]:port", each optionally after "smtp://" or "smtps://") and an
// EHLO domain, or "" when either is not acceptable. Port 465 means TLS from the start.
QString UrlServerSmtp(const QString& server, const QString& dominio);

// Whether server is the one voce names: the same host (letter case aside) and, when voce gives one, the same
// port.
bool ServerSmtpNominato(const QString& server, const QString& voce);
