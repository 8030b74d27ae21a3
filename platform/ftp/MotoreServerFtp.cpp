/*
 * Accepts control connections, turns away those over a limit and hands the others to sessions.
 * Avvia opens the listener; NuovaConnessione asks Motivo about each connection and either refuses
 * it or creates a SessioneServerFtp whose signals are passed on. m_sessioni holds the open
 * sessions and is the base of both session limits; a session leaves it through Terminata. The log
 * and the failed login counts are shared by all sessions, so a lock raised in one reaches the
 * others through Blocca.
 */
#include "platform/ftp/MotoreServerFtp.h"

#include "platform/ftp/SessioneServerFtp.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

#include <sys/socket.h>

namespace {

constexpr size_t SessioniMassime = 16;

} // namespace

MotoreServerFtp::MotoreServerFtp(const ImpostazioniServerFtp& impostazioni) : m_impostazioni(impostazioni) {}

MotoreServerFtp::~MotoreServerFtp()
{
    Ferma();
}

// Call it on the thread this object lives on: the dispatcher it connects to is that of the calling
// thread. A repeated call replaces the listener and leaves the sessions open.
bool MotoreServerFtp::Avvia(int porta, const QString& indirizzo, QString* errore)
{
    Pausa();
    // the log lines of a turn of the event loop go out together, before the thread waits
    if (!m_svuotaLog)
        m_svuotaLog = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                              [this] { m_log.Svuota(); });
    QHostAddress dove(QHostAddress::Any);
    if (!indirizzo.isEmpty() && !dove.setAddress(indirizzo)) {
        *errore = QStringLiteral("indirizzo locale non valido '") + indirizzo + u'\'';
        return false;
    }
    if (porta < 0 || porta > 65535) {
        *errore = QStringLiteral("porta non valida ") + QString::number(porta);
        return false;
    }
    m_server = new QTcpServer(this);
    m_server->setMaxPendingConnections(64);
    connect(m_server, &QTcpServer::newConnection, this, &MotoreServerFtp::NuovaConnessione);
    if (!m_server->listen(dove, static_cast<quint16>(porta))) {
        *errore = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void MotoreServerFtp::Pausa()
{
    if (!m_server)
        return;
    m_server->close();
    // Deferred, so that a call made during one of the listener's signals does not destroy the
    // sender.
    m_server->deleteLater();
    m_server = nullptr;
}

void MotoreServerFtp::Ferma()
{
    Pausa();
    // A copy, because a session that closes may emit Terminata at once, which erases it from
    // m_sessioni during the loop.
    const std::set<SessioneServerFtp*> sessioni = m_sessioni;
    for (SessioneServerFtp* sessione : sessioni)
        sessione->Chiudi();
}

int MotoreServerFtp::Porta() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString MotoreServerFtp::Motivo(const QString& indirizzo, QString* risposta)
{
    // One copy serves the whole decision, so the clock and the limits come from the same settings.
    const ValoriServerFtp valori = m_impostazioni.Copia();
    const qint64 adesso = valori.orologio ? valori.orologio() : QDateTime::currentMSecsSinceEpoch();
    if (const qint64 fine = m_accessi.BloccatoFino(indirizzo, adesso); fine > 0) {
        *risposta = QString::fromUtf8(RispostaBloccato);
        return QStringLiteral("indirizzo bloccato fino alle ") +
               QDateTime::fromMSecsSinceEpoch(fine).toString(QStringLiteral("hh:mm:ss"));
    }
    if (m_sessioni.size() >= SessioniMassime) {
        *risposta = QStringLiteral("Troppe connessioni, riprovare piu' tardi");
        return QStringLiteral("server pieno (%1 sessioni)").arg(m_sessioni.size());
    }
    const auto daQui = std::count_if(m_sessioni.cbegin(), m_sessioni.cend(),
                                     [&](const SessioneServerFtp* s) { return s->Indirizzo() == indirizzo; });
    // With a limit of 4, four open sessions refuse the fifth; the new one is not in m_sessioni
    // yet.
    if (daQui >= valori.regole.sessioniPerIndirizzo) {
        *risposta = QStringLiteral("Troppe connessioni da questo indirizzo");
        return QStringLiteral("già %1 sessioni da questo indirizzo").arg(daQui);
    }
    return {};
}

// The reply goes straight to the descriptor, since abort drops what the socket still buffers.
// MSG_DONTWAIT keeps a client that does not read from holding up the other sessions.
void MotoreServerFtp::Respingi(QTcpSocket* socket, const QString& indirizzo, const QString& motivo, const QString& risposta)
{
    m_log.Scrivi(m_impostazioni.Valore(&ValoriServerFtp::cartellaLog), QStringLiteral("-"),
                 QStringLiteral("Rifiuto: connessione da ") + indirizzo + QStringLiteral(", ") + motivo);
    emit Rifiuto(indirizzo, motivo);
    // the reply, then the connection closes at once: nothing of it stays to be held open
    const QByteArray riga = "421 " + risposta.toUtf8() + "\r\n";
    ::send(static_cast<int>(socket->socketDescriptor()), riga.constData(), static_cast<size_t>(riga.size()),
           MSG_NOSIGNAL | MSG_DONTWAIT);
    socket->abort();
    socket->deleteLater();
}

void MotoreServerFtp::Blocca(const QString& indirizzo)
{
    // Respingi can end a session and change the set, so the loop runs over a copy and looks each
    // pointer up in m_sessioni before using it.
    const std::set<SessioneServerFtp*> sessioni = m_sessioni;
    for (SessioneServerFtp* sessione : sessioni)
        if (m_sessioni.count(sessione) && sessione->Indirizzo() == indirizzo && !sessione->Autenticata())
            sessione->Respingi(QString::fromUtf8(RispostaBloccato));
}

void MotoreServerFtp::NuovaConnessione()
{
    // m_server is tested on each turn because Pausa sets it to null.
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        const QString indirizzo = AccessiFallitiFtp::Chiave(socket->peerAddress());
        QString risposta;
        if (const QString motivo = Motivo(indirizzo, &risposta); !motivo.isEmpty()) {
            Respingi(socket, indirizzo, motivo, risposta);
            continue;
        }
        const QString id = QString::number(m_prossimoId++);
        const QString remoto = socket->peerAddress().toString();
        auto* sessione = new SessioneServerFtp(socket, id, m_impostazioni, m_log, m_accessi, this);
        m_sessioni.insert(sessione);
        connect(sessione, &SessioneServerFtp::Login, this, &MotoreServerFtp::Login);
        connect(sessione, &SessioneServerFtp::Logout, this, &MotoreServerFtp::Logout);
        connect(sessione, &SessioneServerFtp::Rename, this, &MotoreServerFtp::Rename);
        connect(sessione, &SessioneServerFtp::Retrieve, this, &MotoreServerFtp::Retrieve);
        connect(sessione, &SessioneServerFtp::Rifiuto, this, &MotoreServerFtp::Rifiuto);
        connect(sessione, &SessioneServerFtp::IndirizzoBloccato, this, &MotoreServerFtp::Blocca);
        connect(sessione, &SessioneServerFtp::Terminata, this, [this](SessioneServerFtp* finita) {
            // The erase lets only the first Terminata through, so SessionEnd goes out once for
            // each session.
            if (m_sessioni.erase(finita) == 0)
                return;
            emit SessionEnd(finita->Id());
            finita->deleteLater();
        });
        emit SessionInit(id, remoto);
    }
}
