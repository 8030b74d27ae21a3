/*
 * Carries one FTP transfer over its data connection, either accepted from the client or opened
 * towards it. Ascolta or Connetti prepares the connection, Invia or Ricevi sets the direction, and
 * Avvia runs once both the connection and the direction are there, in whichever order they came.
 * Data then moves in InviaAncora or RiceviDati, called through the session's shared wait, until
 * Fine closes the descriptors and reports the reply code. The pipe used for uploads is borrowed
 * from the session and must be left empty.
 */
#include "platform/ftp/CanaleDatiFtp.h"

#include "platform/ftp/AttesaFtp.h"

#include <cerrno>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace {

// One mebibyte is the size asked for the pipe and the largest piece moved in one call.
constexpr qsizetype Blocco = 1024 * 1024;

quint16 Porta(const sockaddr_storage& indirizzo)
{
    if (indirizzo.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(indirizzo).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(indirizzo).sin_port);
}

void setPorta(sockaddr_storage& indirizzo, quint16 porta)
{
    if (indirizzo.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6&>(indirizzo).sin6_port = htons(porta);
    else
        reinterpret_cast<sockaddr_in&>(indirizzo).sin_port = htons(porta);
}

// Small pieces go out without waiting for earlier ones to be acknowledged.
void SenzaRitardo(int fd)
{
    const int si = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
}

} // namespace

TuboFtp::~TuboFtp()
{
    Chiudi();
}

// Makes the pipe on first use and keeps it for later transfers. A failure is remembered, so later
// calls return false without trying again. The kernel may refuse the larger size; the pipe then
// works with smaller pieces.
bool TuboFtp::Pronto()
{
    if (m_fd[0] >= 0)
        return true;
    if (m_assente || ::pipe2(m_fd, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_assente = true;
        return false;
    }
    ::fcntl(m_fd[1], F_SETPIPE_SZ, static_cast<int>(Blocco));
    return true;
}

void TuboFtp::Chiudi()
{
    for (int& fd : m_fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Unlike Chiudi alone, after which Pronto makes a new pipe, this rules the pipe out for good.
void TuboFtp::Rinuncia()
{
    Chiudi();
    m_assente = true;
}

// A length of 0 marks an address that could not be read; Ascolta and Inizia test for it before
// using the address.
EstremiFtp::EstremiFtp(int controllo)
{
    if (::getsockname(controllo, reinterpret_cast<sockaddr*>(&locale), &lunghezzaLocale) != 0)
        lunghezzaLocale = 0;
    if (::getpeername(controllo, reinterpret_cast<sockaddr*>(&remoto), &lunghezzaRemoto) != 0)
        lunghezzaRemoto = 0;
}

CanaleDatiFtp::CanaleDatiFtp(const EstremiFtp& estremi, int inattivitaMs, TuboFtp& tubo, AttesaFtp& attesa,
                             QObject* parent)
    : QObject(parent),
      m_estremi(estremi),
      m_inattivita(inattivitaMs, [this] { Fine(426, QStringLiteral("Tempo di inattività della connessione dati scaduto")); }),
      m_tubo(tubo),
      m_attesa(attesa)
{
    // The control connection's remote address, which Accetta compares with whoever connects.
    if (m_estremi.lunghezzaRemoto > 0)
        m_peer.setAddress(reinterpret_cast<const sockaddr*>(&m_estremi.remoto));
}

// The session ends the channel's wait before letting it go, and may be gone by then.
CanaleDatiFtp::~CanaleDatiFtp()
{
    Chiudi(m_ascolto, false);
    // Still open here only if no Fine came before, so the transfer was cut and the connection is
    // reset.
    Chiudi(m_socket, true);
    Chiudi(m_fdInvio, false);
}

// Listens on the local address of the control connection and returns the port for the client, or 0
// on failure.
quint16 CanaleDatiFtp::Ascolta()
{
    if (m_estremi.lunghezzaLocale == 0)
        return 0;
    sockaddr_storage locale = m_estremi.locale;
    socklen_t lunghezza = m_estremi.lunghezzaLocale;
    // Port 0 lets the kernel choose a free one, which getsockname reads back below.
    setPorta(locale, 0);
    m_ascolto = ::socket(locale.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_ascolto < 0 || ::bind(m_ascolto, reinterpret_cast<sockaddr*>(&locale), lunghezza) != 0 ||
        ::listen(m_ascolto, 4) != 0 || ::getsockname(m_ascolto, reinterpret_cast<sockaddr*>(&locale), &lunghezza) != 0) {
        Chiudi(m_ascolto, false);
        return 0;
    }
    Attendi(m_ascolto, false, &CanaleDatiFtp::Accetta);
    return Porta(locale);
}

// Only notes the address; the connection is opened in Inizia, when there is something to transfer.
void CanaleDatiFtp::Connetti(quint16 porta)
{
    m_attivo = m_estremi.remoto;
    m_lunghezzaAttivo = m_estremi.lunghezzaRemoto;
    setPorta(m_attivo, porta);
}

void CanaleDatiFtp::Invia(const QByteArray& testo, int fd)
{
    m_testo = testo;
    // The channel closes this descriptor when it ends. A negative one means that the text is all
    // there is to send.
    m_fdInvio = fd;
    Inizia(Modo::Invio);
}

void CanaleDatiFtp::Ricevi(int fd, const LimiteCaricamentoFtp& limite)
{
    // This descriptor, unlike the one for sending, is not closed here and stays with the caller.
    m_fdRicezione = fd;
    m_limite = limite;
    Inizia(Modo::Ricezione);
}

// Three cases follow: the client has already connected, it is still expected on the listening
// socket, or the connection has to be opened from here.
void CanaleDatiFtp::Inizia(Modo modo)
{
    m_modo = modo;
    m_inattivita.Avvia();
    if (m_connesso)
        return Avvia();
    if (m_ascolto >= 0)
        return;  // Avvia when the client connects
    if (m_lunghezzaAttivo > 0)
        m_socket = ::socket(m_attivo.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return Fine(425, QStringLiteral("Impossibile aprire la connessione dati"));
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&m_attivo), m_lunghezzaAttivo) == 0)
        return Connesso();
    if (errno != EINPROGRESS)
        return Fine(425, QStringLiteral("Impossibile aprire la connessione dati"));
    // A connect in progress makes the socket writable when it succeeds and also when it fails;
    // Connesso tells which.
    Attendi(m_socket, true, &CanaleDatiFtp::Connesso);
}

// Takes the first connection that comes from the client's address and then stops listening. The
// tolerant comparison matches an IPv4 client that appears in its IPv6-mapped form.
void CanaleDatiFtp::Accetta()
{
    for (;;) {
        sockaddr_storage da {};
        socklen_t lunghezza = sizeof da;
        const int fd = ::accept4(m_ascolto, reinterpret_cast<sockaddr*>(&da), &lunghezza, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // The wait stays in place, so the next connection calls this again.
            return;
        }
        // a data connection from anyone but the client is refused
        if (!QHostAddress(reinterpret_cast<const sockaddr*>(&da)).isEqual(m_peer, QHostAddress::TolerantConversion)) {
            ::close(fd);
            continue;
        }
        m_socket = fd;
        break;
    }
    // The wait ends without a separate removal from the epoll set, because closing the descriptor
    // on the next line takes it out.
    m_attesa.Ferma(this, true);
    Chiudi(m_ascolto, false);
    m_connesso = true;
    // The client may connect before the transfer is asked for; then Inizia finds m_connesso set
    // and starts it.
    if (m_modo != Modo::Nessuno)
        Avvia();
}

void CanaleDatiFtp::Connesso()
{
    // Reads the outcome of the asynchronous connect, which is not in errno.
    int errore = 0;
    socklen_t lunghezza = sizeof errore;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &errore, &lunghezza) != 0 || errore != 0)
        return Fine(425, QStringLiteral("Impossibile aprire la connessione dati"));
    m_connesso = true;
    Avvia();
}

void CanaleDatiFtp::Avvia()
{
    if (m_modo == Modo::Invio)
        SenzaRitardo(m_socket);
    emit Aperto();
    // Whoever receives the signal may have ended the channel, and its socket would then be closed.
    if (m_finito)
        return;
    if (m_modo == Modo::Invio) {
        Attendi(m_socket, true, &CanaleDatiFtp::InviaAncora);
        // The wait is registered but paused, as the socket can usually take data at once;
        // InviaAncora turns it on when the socket is full.
        m_attesa.setAttiva(this, false);
        InviaAncora();
    } else {
        // what has already arrived makes the wait ready at once
        Attendi(m_socket, false, &CanaleDatiFtp::RiceviDati);
    }
}

void CanaleDatiFtp::Attendi(int fd, bool scrittura, void (CanaleDatiFtp::*azione)())
{
    m_attesa.Attendi(this, fd, scrittura, [this, azione] { (this->*azione)(); });
}

void CanaleDatiFtp::InviaAncora()
{
    if (m_finito)
        return;
    // Each time the socket is ready counts as activity and restarts the idle time.
    m_inattivita.Avvia();
    for (;;) {
        // The text given to Invia goes first, then the file in blocks through the same buffer. A
        // file of 2.5 MiB takes reads of 1, 1 and 0.5 MiB, and a fourth that returns 0 and ends
        // the transfer.
        if (m_inviati == m_testo.size()) {
            if (m_fdInvio < 0)
                return Fine(226, QStringLiteral("Trasferimento completato"));
            m_testo.resize(Blocco);
            ssize_t letti = -1;
            do
                letti = ::read(m_fdInvio, m_testo.data(), static_cast<size_t>(Blocco));
            while (letti < 0 && errno == EINTR);
            if (letti < 0)
                return Fine(451, QStringLiteral("Errore di lettura del file"));
            m_testo.resize(letti);
            m_inviati = 0;
            if (letti == 0)
                return Fine(226, QStringLiteral("Trasferimento completato"));
        }
        // A connection closed by the client then gives an error here instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(m_socket, m_testo.constData() + m_inviati, static_cast<size_t>(m_testo.size() - m_inviati),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            // The kernel may take only part, so the position moves by what it took and the rest
            // goes in the next round.
            m_inviati += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_attesa.setAttiva(this, true);  // on when the kernel takes more
            return;
        }
        return ErroreRete();
    }
}

// Reads until the socket has nothing more, the client closes, or an error or the limit ends the
// transfer. Each piece is wholly in the file before the next is read.
void CanaleDatiFtp::RiceviDati()
{
    if (m_finito)
        return;
    m_inattivita.Avvia();
    // straight from the socket to the file, through a pipe where the kernel allows it
    for (;;) {
        ssize_t n = -1;
        if (m_tubo.Pronto()) {
            n = ::splice(m_socket, nullptr, m_tubo.Scrittura(), nullptr, m_limite.Quanti(static_cast<size_t>(Blocco)),
                         SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
            // The kernel cannot splice this socket. Nothing has been taken from it yet, so the
            // loop goes on with recv and loses no data.
            if (n < 0 && errno == EINVAL) {
                m_tubo.Rinuncia();
                continue;
            }
            for (ssize_t resto = n; resto > 0;) {
                const ssize_t w =
                    ::splice(m_tubo.Lettura(), nullptr, m_fdRicezione, nullptr, static_cast<size_t>(resto), SPLICE_F_MOVE);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    // what is left in the pipe must not reach the next upload
                    const int motivo = errno;
                    m_tubo.Chiudi();
                    // Closing the pipe may change errno, from which ErroreFile picks the reply.
                    errno = motivo;
                    return ErroreFile();
                }
                resto -= w;
            }
            // The limit is checked after the write. When it is passed, EntroIlLimite has already
            // called Fine, so nothing may follow.
            if (n > 0 && !EntroIlLimite(n))
                return;
        } else {
            // The buffer is allocated only when there is no pipe, and is kept for the following
            // rounds.
            if (m_blocco.size() < Blocco)
                m_blocco.resize(Blocco);
            n = ::recv(m_socket, m_blocco.data(), m_limite.Quanti(static_cast<size_t>(m_blocco.size())), 0);
            if (n > 0 && (!ScriviFile(m_blocco.constData(), n) || !EntroIlLimite(n)))
                return;
        }
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        // the client closed the connection: everything has arrived
        if (n == 0)
            return Fine(226, QStringLiteral("Trasferimento completato"));
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;  // nothing more for now
        return ErroreRete();
    }
}

// Repeats short writes until all is in the file. On false the transfer has already been ended by
// ErroreFile.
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

bool CanaleDatiFtp::EntroIlLimite(qint64 quanti)
{
    // The outcome is kept in the member and also selects the text of the 452 reply.
    m_superato = m_limite.Scritti(m_fdRicezione, quanti);
    if (m_superato == LimiteCaricamentoFtp::Esito::Entro)
        return true;
    Fine(452, m_superato == LimiteCaricamentoFtp::Esito::Spazio ? QStringLiteral("Spazio su disco insufficiente")
                                                                 : QStringLiteral("Dimensione massima del file superata"));
    return false;
}

void CanaleDatiFtp::ErroreFile()
{
    // Reads errno, so it must run before any call that could change it. A full disk or quota gives
    // 452, other errors 451.
    const bool pieno = errno == ENOSPC || errno == EDQUOT;
    Fine(pieno ? 452 : 451,
         pieno ? QStringLiteral("Spazio su disco insufficiente") : QStringLiteral("Errore di scrittura del file"));
}

void CanaleDatiFtp::ErroreRete()
{
    Fine(426, QStringLiteral("Connessione dati interrotta"));
}

// Sets the caller's descriptor to -1, which makes a second call on it do nothing.
void CanaleDatiFtp::Chiudi(int& fd, bool interrompi)
{
    if (fd < 0)
        return;
    if (interrompi) {
        // a reset, so the client does not take a cut transfer for a whole one
        const linger subito{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &subito, sizeof subito);
    }
    ::close(fd);
    fd = -1;
}

// The first ending wins: an error, the idle time and a completed transfer all come here, and later
// calls return at once.
void CanaleDatiFtp::Fine(int codice, const QString& testo)
{
    if (m_finito)
        return;
    // Set before the signal, so that calls made while it is handled change nothing.
    m_finito = true;
    m_inattivita.Ferma();
    // the descriptor waited on is one of those closed here, before the event loop looks at the set again
    m_attesa.Ferma(this, true);
    Chiudi(m_ascolto, false);
    // a whole upload's connection, which the client has closed already, closes once the reply is out: the
    // client waits for the reply, not for this end
    const bool dopoLaRisposta = codice == 226 && m_modo == Modo::Ricezione;
    // after a whole transfer the kernel still delivers what is queued, then closes
    if (!dopoLaRisposta)
        Chiudi(m_socket, codice != 226);
    Chiudi(m_fdInvio, false);
    emit Finito(codice, testo);
    // Does something only after a whole upload; in the other cases the socket is already -1. As
    // the channel is still used here, a receiver of Finito must not delete it on the spot.
    Chiudi(m_socket, false);
}
