#pragma once

#include "platform/mail/EsitoSmtp.h"

#include <QFile>
#include <QString>
#include <functional>

// The conversation of one session as the debug stream shows it: commands ("> ") and replies ("< "), never
// the message data. AUTH commands and the answers that follow them are hidden. Each line is appended to the
// report file (when named) and handed to riga with the reply's code (0 for commands and notes).
class RapportoSmtp {
public:
    RapportoSmtp(const QString& fileRapporto, std::function<void(const QString&, int)> riga);

    void Inizio(const QString& server);
    void Comando(const QByteArray& linee);
    void Risposta(const QByteArray& linee);
    void Nota(const QString& testo);

    // The session runs over TLS from its first byte (implicit TLS).
    void CifrataDallInizio() { m_cifrata = true; }

    const StatoSessioneSmtp& Stato() const { return m_stato; }
    StatoSessioneSmtp& Stato() { return m_stato; }
    bool Cifrata() const { return m_cifrata; }
    // The server's EHLO offered STARTTLS.
    bool StartTlsOfferto() const { return m_startTls; }
    // AUTH went out before TLS.
    bool LoginInChiaro() const { return m_loginInChiaro; }

private:
    void Scrivi(const QString& riga, int codice);
    void Comando1(const QByteArray& linea);

    QFile m_file;
    std::function<void(const QString&, int)> m_riga;
    StatoSessioneSmtp m_stato;
    bool m_cifrata = false;
    bool m_startTls = false;
    bool m_loginInChiaro = false;
    bool m_avvisoInChiaro = false;
    int m_ultimaRisposta = 0;
    bool m_chiusuraDopoRifiuto = false;
};
