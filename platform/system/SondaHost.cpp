/*
 * Tells whether a host answers, by an ICMP echo or, where no ICMP socket can be opened, by a TCP
 * connection attempt. Risponde fixes one deadline and picks the way; AttendiEco and ConnessioneTcp
 * then wait in poll for whatever time is left, so interruptions and foreign packets do not extend
 * the wait. Descrittore owns each socket and closes it on return.
 */
#include "platform/system/SondaHost.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Orologio = std::chrono::steady_clock;

// Closes the descriptor on every way out.
class Descrittore {
public:
    explicit Descrittore(int fd) : m_fd(fd) {}
    ~Descrittore()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice, the second time perhaps one already reused
    // elsewhere.
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

sockaddr_in Destinazione(const IndirizziIPv4::Indirizzo& indirizzo, quint16 porta)
{
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_port = htons(porta);
    std::memcpy(&d.sin_addr.s_addr, indirizzo.data(), 4);
    return d;
}

int Rimanenti(Orologio::time_point scadenza)
{
    const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Orologio::now()).count();
    // Clamped at 0 because poll takes a negative timeout as waiting without end; at 0 it still
    // reports what has already arrived.
    return resto > 0 ? int(resto) : 0;
}

// The Internet checksum: 16-bit big-endian words are added, carries folded back, and the sum
// inverted. For an echo header with identifier 0x1234 and sequence 1, 0x0800 + 0x1234 + 0x0001 =
// 0x1A35, which inverts to 0xE5CA.
quint16 SommaDiControllo(const void* dati, size_t lunghezza)
{
    const auto* byte = static_cast<const quint8*>(dati);
    quint32 somma = 0;
    for (size_t i = 0; i + 1 < lunghezza; i += 2)
        somma += quint32(byte[i] << 8 | byte[i + 1]);
    if (lunghezza % 2)
        somma += quint32(byte[lunghezza - 1] << 8);
    // One fold can carry again: 0x1FFFF becomes 0x10000, then 1.
    while (somma >> 16)
        somma = (somma & 0xffff) + (somma >> 16);
    return htons(quint16(~somma));
}

// Each echo of the process has a sequence number of its own, so that concurrent probes on raw sockets (which
// see every reply) take only their own.
std::atomic<quint16> prossimaSequenza{1};

// The reply to our echo among what the socket received; a raw socket delivers the IP header too.
bool RispostaNostra(const quint8* pacchetto, ssize_t lunghezza, bool datagramma, quint16 identificativo,
                 quint16 sequenza)
{
    if (!datagramma) {
        if (lunghezza < ssize_t(sizeof(iphdr)))
            return false;
        // ihl counts 32-bit words, so the usual 5 means 20 bytes. If it claims more than was
        // received, the length turns negative and the signed comparison below rejects the packet.
        const size_t intestazione = size_t(reinterpret_cast<const iphdr*>(pacchetto)->ihl) * 4;
        pacchetto += intestazione;
        lunghezza -= ssize_t(intestazione);
    }
    if (lunghezza < ssize_t(sizeof(icmphdr)))
        return false;
    icmphdr risposta;
    std::memcpy(&risposta, pacchetto, sizeof risposta);
    // the kernel gives a datagram socket's echoes its own identifier and delivers it only its replies
    return risposta.type == ICMP_ECHOREPLY && ntohs(risposta.un.echo.sequence) == sequenza
           && (datagramma || ntohs(risposta.un.echo.id) == identificativo);
}

bool AttendiEco(int fd, bool datagramma, const sockaddr_in& destinazione, Orologio::time_point scadenza)
{
    const quint16 sequenza = prossimaSequenza.fetch_add(1);
    const quint16 identificativo = quint16(::getpid());
    icmphdr eco{};
    eco.type = ICMP_ECHO;
    eco.un.echo.id = htons(identificativo);
    eco.un.echo.sequence = htons(sequenza);
    // The checksum field is still zero here, as the calculation requires, so this must come after
    // the other fields are set.
    eco.checksum = SommaDiControllo(&eco, sizeof eco);
    if (::sendto(fd, &eco, sizeof eco, 0, reinterpret_cast<const sockaddr*>(&destinazione), sizeof destinazione) < 0)
        return false;
    quint8 pacchetto[1500];
    for (;;) {
        pollfd attesa{fd, POLLIN, 0};
        const int pronti = ::poll(&attesa, 1, Rimanenti(scadenza));
        if (pronti < 0 && errno == EINTR)
            continue;
        if (pronti <= 0)
            return false;
        sockaddr_in mittente{};
        socklen_t lunghezzaMittente = sizeof mittente;
        const ssize_t letti = ::recvfrom(fd, pacchetto, sizeof pacchetto, 0, reinterpret_cast<sockaddr*>(&mittente),
                                         &lunghezzaMittente);
        // A failed read is not taken as the answer; the loop waits again within the same deadline.
        if (letti < 0)
            continue;
        if (mittente.sin_addr.s_addr == destinazione.sin_addr.s_addr
            && RispostaNostra(pacchetto, letti, datagramma, identificativo, sequenza))
            return true;
    }
}

bool ConnessioneTcp(const sockaddr_in& destinazione, Orologio::time_point scadenza)
{
    const Descrittore s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0)
        return false;
    if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&destinazione), sizeof destinazione) == 0)
        return true;
    // A refusal comes from the host itself, so it proves that the host is there.
    if (errno == ECONNREFUSED)
        return true;
    if (errno != EINPROGRESS)
        return false;
    for (;;) {
        pollfd attesa{s.fd(), POLLOUT, 0};
        const int pronti = ::poll(&attesa, 1, Rimanenti(scadenza));
        if (pronti < 0 && errno == EINTR)
            continue;
        if (pronti <= 0)
            return false;
        // The socket becomes writable when the attempt ends, whether it succeeded or failed;
        // SO_ERROR tells which.
        int errore = 0;
        socklen_t lunghezza = sizeof errore;
        if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &errore, &lunghezza) != 0)
            return false;
        return errore == 0 || errore == ECONNREFUSED;
    }
}

} // namespace

bool SondaHost::Risponde(const IndirizziIPv4::Indirizzo& indirizzo, quint16 portaTcp) const
{
    const auto scadenza = Orologio::now() + Attesa;
    if (!m_senzaIcmp) {
        bool datagramma = true;
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) {
            datagramma = false;
            fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        }
        const Descrittore icmp(fd);
        // Once an ICMP socket opens, the echo's result is final: a silent host is not tried again
        // over TCP.
        if (icmp.fd() >= 0)
            return AttendiEco(icmp.fd(), datagramma, Destinazione(indirizzo, 0), scadenza);
    }
    return ConnessioneTcp(Destinazione(indirizzo, portaTcp), scadenza);
}
