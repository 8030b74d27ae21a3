#pragma once

#include "platform/ftp/RegoleServerFtp.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <deque>

class QHostAddress;

// The 421 of a locked address.
inline constexpr auto RispostaBloccato = "Troppi accessi falliti: riprovare più tardi";

// The failed logins of each remote address across all its sessions, the delays they cost and the locks they
// bring; on the server's protocol thread. Lock times are on the settable clock (milliseconds since the epoch),
// delays in real milliseconds.
class AccessiFallitiFtp {
public:
    AccessiFallitiFtp();

    // The key of an address: an IPv4 address in its own form even when it came mapped into IPv6.
    static QString Chiave(const QHostAddress& indirizzo);

    // Until when the address is locked (clock milliseconds), 0 when it is not.
    qint64 BloccatoFino(const QString& chiave, qint64 adesso);

    struct Esito {
        int ritardoMs = 0;      // the reply waits this long
        bool bloccato = false;  // this failure has locked the address
    };
    // One failure more. The replies of one address come one after the other, each after its own delay, so that
    // parallel sessions guess no faster than one.
    Esito Fallito(const QString& chiave, qint64 adesso, const RegoleServerFtp& regole);
    // A login: the address starts afresh.
    void Riuscito(const QString& chiave);

private:
    struct Stato {
        std::deque<qint64> fallimenti;  // clock times within the window
        qint64 bloccatoFino = 0;
        qint64 ultimaRisposta = 0;      // on m_tempo: when the last delayed reply goes
    };
    void Sfoltisci(qint64 adesso, const RegoleServerFtp& regole);

    QHash<QString, Stato> m_stati;
    QElapsedTimer m_tempo;
};
