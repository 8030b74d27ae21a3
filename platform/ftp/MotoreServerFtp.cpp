#include "platform/ftp/MotoreServerFtp.h"

#include "platform/ftp/SessioneServerFtp.h"

#include <QAbstractEventDispatcher>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr size_t SessioniMassime = 16;

} // namespace

MotoreServerFtp::MotoreServerFtp(const ImpostazioniServerFtp& impostazioni) : m_impostazioni(impostazioni) {}

MotoreServerFtp::~MotoreServerFtp()
{
    Ferma();
}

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
    m_server->deleteLater();
    m_server = nullptr;
}

void MotoreServerFtp::Ferma()
{
    Pausa();
    const std::set<SessioneServerFtp*> sessioni = m_sessioni;
    for (SessioneServerFtp* sessione : sessioni)
        sessione->Chiudi();
}

int MotoreServerFtp::Porta() const
{
    return m_server ? m_server->serverPort() : 0;
}

void MotoreServerFtp::NuovaConnessione()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (m_sessioni.size() >= SessioniMassime) {
            socket->write("421 Troppe connessioni, riprovare piu' tardi\r\n");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        const QString id = QString::number(m_prossimoId++);
        const QString remoto = socket->peerAddress().toString();
        auto* sessione = new SessioneServerFtp(socket, id, m_impostazioni, m_log, this);
        m_sessioni.insert(sessione);
        connect(sessione, &SessioneServerFtp::Login, this, &MotoreServerFtp::Login);
        connect(sessione, &SessioneServerFtp::Logout, this, &MotoreServerFtp::Logout);
        connect(sessione, &SessioneServerFtp::Rename, this, &MotoreServerFtp::Rename);
        connect(sessione, &SessioneServerFtp::Retrieve, this, &MotoreServerFtp::Retrieve);
        connect(sessione, &SessioneServerFtp::Terminata, this, [this](SessioneServerFtp* finita) {
            if (m_sessioni.erase(finita) == 0)
                return;
            emit SessionEnd(finita->Id());
            finita->deleteLater();
        });
        emit SessionInit(id, remoto);
    }
}
