#pragma once

#include "platform/mail/SessioneSmtp.h"

#include <QString>

// Checks the way to a server: connect, the greeting, EHLO with the domain (STARTTLS when offered, the
// certificate checked; TLS from the start on "smtps://" and port 465), then QUIT; no message. The code is 0
// or a result code of the send table; startTls tells whether the server offered STARTTLS, cifrata whether
// the way ended encrypted.
EsitoSessioneSmtp SalutaServerSmtp(const QString& server, const QString& dominio, const QString& fileCa = QString(),
                                   int secondi = 30);
