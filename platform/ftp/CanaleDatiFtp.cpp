#include "platform/ftp/CanaleDatiFtp.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype Blocco = 256 * 1024;
constexpr qint64 CodaMassima = 1024 * 1024;

} // namespace

CanaleDatiFtp::CanaleDatiFtp(const QHostAddress& peer, int inattivitaMs, QObject* parent)
    : QObject(parent), m_peer(peer), m_inattivita(new QTimer(this))
{
    m_inattivita->setSingleShot(true);
    m_inattivita->setInterval(inattivitaMs);
    connect(m_inattivita, &QTimer::timeout, this,
            [this] { Fine(426, QStringLiteral("Tempo di inattività della connessione dati scaduto")); });
}

CanaleDatiFtp::~CanaleDatiFtp()
{
    if (m_socket) {
        m_socket->disconnect(this);
        if (!m_finito)
            m_socket->abort();
    }
    if (m_fdInvio >= 0)
        ::close(m_fdInvio);
    ChiudiTubo();
}

quint16 CanaleDatiFtp::Ascolta(const QHostAddress& locale)
{
    m_server = new QTcpServer(this);
    if (!m_server->listen(locale, 0))
        return 0;
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (m_server && m_server->hasPendingConnections()) {
            QTcpSocket* socket = m_server->nextPendingConnection();
            // a data connection from anyone but the client is refused
            if (m_socket || !socket->peerAddress().isEqual(m_peer, QHostAddress::TolerantConversion)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_socket = socket;
            m_connesso = true;
            if (m_modo != Modo::Nessuno)
                Avvia();
        }
    });
    return m_server->serverPort();
}

void CanaleDatiFtp::Connetti(const QHostAddress& indirizzo, quint16 porta)
{
    m_indirizzo = indirizzo;
    m_porta = porta;
}

void CanaleDatiFtp::Invia(const QByteArray& testo, int fd)
{
    m_testo = testo;
    m_fdInvio = fd;
    Inizia(Modo::Invio);
}

void CanaleDatiFtp::Ricevi(int fd)
{
    m_fdRicezione = fd;
    Inizia(Modo::Ricezione);
}

void CanaleDatiFtp::Inizia(Modo modo)
{
    m_modo = modo;
    m_inattivita->start();
    if (m_socket && m_connesso)
        return Avvia();
    if (m_server)
        return;  // Avvia when the client connects
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_connesso = true;
        Avvia();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (!m_connesso)
            Fine(425, QStringLiteral("Impossibile aprire la connessione dati"));
    });
    m_socket->connectToHost(m_indirizzo, m_porta);
}

void CanaleDatiFtp::Avvia()
{
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit Aperto();
    connect(m_socket, &QTcpSocket::disconnected, this, &CanaleDatiFtp::Chiuso);
    if (m_modo == Modo::Invio) {
        connect(m_socket, &QTcpSocket::bytesWritten, this, &CanaleDatiFtp::InviaAncora);
        InviaAncora();
    } else {
        connect(m_socket, &QTcpSocket::readyRead, this, &CanaleDatiFtp::RiceviDati);
        RiceviDati();
        if (!m_finito && m_socket->state() != QAbstractSocket::ConnectedState)
            Chiuso();
    }
}

void CanaleDatiFtp::InviaAncora()
{
    if (m_finito)
        return;
    m_inattivita->start();
    while (m_socket->bytesToWrite() < CodaMassima) {
        QByteArray blocco;
        if (m_fdInvio >= 0) {
            blocco.resize(Blocco);
            const ssize_t letti = ::read(m_fdInvio, blocco.data(), Blocco);
            if (letti < 0)
                return Fine(451, QStringLiteral("Errore di lettura del file"));
            blocco.resize(letti);
        } else {
            blocco = m_testo.mid(m_inviati, Blocco);
            m_inviati += blocco.size();
        }
        if (blocco.isEmpty()) {
            if (m_socket->bytesToWrite() > 0)
                return;  // the rest goes first
            return Fine(226, QStringLiteral("Trasferimento completato"));
        }
        m_socket->write(blocco);
    }
}

void CanaleDatiFtp::RiceviDati()
{
    if (m_finito)
        return;
    m_inattivita->start();
    if (m_blocco.size() < 4 * Blocco)
        m_blocco.resize(4 * Blocco);
    // first what the socket object has read already
    for (;;) {
        const qint64 letti = m_socket->read(m_blocco.data(), m_blocco.size());
        if (letti <= 0)
            break;
        if (!ScriviFile(m_blocco.constData(), letti))
            return;
    }
    if (m_fineDati)
        return;
    // then the rest straight from the socket to the file, through a pipe where the kernel allows it
    const int socket = static_cast<int>(m_socket->socketDescriptor());
    for (;;) {
        ssize_t n = -1;
        if (m_tubo[0] >= 0 || ApriTubo()) {
            n = ::splice(socket, nullptr, m_tubo[1], nullptr, static_cast<size_t>(4 * Blocco),
                         SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
            if (n < 0 && errno == EINVAL) {
                ChiudiTubo();
                m_senzaTubo = true;
                continue;
            }
            for (ssize_t resto = n; resto > 0;) {
                const ssize_t w = ::splice(m_tubo[0], nullptr, m_fdRicezione, nullptr, static_cast<size_t>(resto),
                                           SPLICE_F_MOVE);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    return ErroreFile();
                resto -= w;
            }
        } else {
            n = ::read(socket, m_blocco.data(), static_cast<size_t>(m_blocco.size()));
            if (n > 0 && !ScriviFile(m_blocco.constData(), n))
                return;
        }
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        if (n == 0) {
            // the client closed the connection: everything has arrived
            m_fineDati = true;
            return Chiuso();
        }
        if (errno == ECONNRESET)
            return Fine(426, QStringLiteral("Connessione dati interrotta"));
        return;  // nothing more for now
    }
}

bool CanaleDatiFtp::ScriviFile(const char* dati, qint64 quanti)
{
    qint64 scritti = 0;
    while (scritti < quanti) {
        const ssize_t r = ::write(m_fdRicezione, dati + scritti, static_cast<size_t>(quanti - scritti));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            ErroreFile();
            return false;
        }
        scritti += r;
    }
    return true;
}

void CanaleDatiFtp::ErroreFile()
{
    const bool pieno = errno == ENOSPC || errno == EDQUOT;
    Fine(pieno ? 452 : 451,
         pieno ? QStringLiteral("Spazio su disco insufficiente") : QStringLiteral("Errore di scrittura del file"));
}

bool CanaleDatiFtp::ApriTubo()
{
    if (m_senzaTubo || ::pipe2(m_tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_senzaTubo = true;
        return false;
    }
    ::fcntl(m_tubo[1], F_SETPIPE_SZ, static_cast<int>(4 * Blocco));
    return true;
}

void CanaleDatiFtp::ChiudiTubo()
{
    for (int& fd : m_tubo) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void CanaleDatiFtp::Chiuso()
{
    if (m_finito)
        return;
    if (m_modo == Modo::Invio)
        return Fine(426, QStringLiteral("Connessione dati interrotta"));
    if (!m_fineDati) {
        m_fineDati = true;
        RiceviDati();
        if (m_finito)
            return;
    }
    Fine(226, QStringLiteral("Trasferimento completato"));
}

void CanaleDatiFtp::Fine(int codice, const QString& testo)
{
    if (m_finito)
        return;
    m_finito = true;
    m_inattivita->stop();
    ChiudiTubo();
    if (m_socket) {
        m_socket->disconnect(this);
        if (codice == 226)
            m_socket->disconnectFromHost();
        else
            m_socket->abort();
    }
    emit Finito(codice, testo);
}
