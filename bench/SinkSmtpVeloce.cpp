/*
 * Accepts loopback connections on one background thread and plays the server side of an SMTP
 * dialogue, counting the messages it takes or refuses. The constructor starts the thread only once
 * the listening socket exists; Servi then accepts a client and runs Sessione to its end before
 * accepting another. Sessione switches between reading command lines and reading message data from
 * one buffer. The counters and the stop flag are atomic because other threads use them while the
 * server runs.
 */
#include "bench/SinkSmtpVeloce.h"

#include "platform/system/testsupport/AscoltoLoopback.h"

#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

bool Scrivi(int presa, std::string_view testo)
{
    while (!testo.empty()) {
        // MSG_NOSIGNAL makes a connection closed by the peer an error return here; without it
        // SIGPIPE could end the whole process. A send may take only part of the text, so the loop
        // goes on with the rest.
        const ssize_t n = ::send(presa, testo.data(), testo.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        testo.remove_prefix(size_t(n));
    }
    return true;
}

bool Comando(std::string_view riga, const char* nome)
{
    const size_t lunghezza = std::strlen(nome);
    // Case-insensitive prefix match, so "mail from:<a>" matches "MAIL FROM:". The length is
    // checked first because riga is a view with no terminating null.
    return riga.size() >= lunghezza && strncasecmp(riga.data(), nome, lunghezza) == 0;
}

// What a message must hold to count: its Subject header and an attached PDF.
bool MessaggioCompleto(std::string_view dati)
{
    return dati.find("\r\nSubject: ") != std::string_view::npos && dati.find("application/pdf") != std::string_view::npos;
}

} // namespace

SinkSmtpVeloce::SinkSmtpVeloce()
{
    sockaddr_in indirizzo;
    m_ascolto = AscoltaSuLoopback(16, indirizzo);
    if (m_ascolto < 0)
        return;
    m_porta = ntohs(indirizzo.sin_port);
    m_thread = std::thread([this] { Servi(); });
}

SinkSmtpVeloce::~SinkSmtpVeloce()
{
    // The flag must be set before the join, or Servi would never leave its loop. The socket is
    // closed only after the join, as the thread still polls it. An idle session notices the flag
    // only when its own poll returns, which can take up to 10 seconds.
    m_fine = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_ascolto >= 0)
        ::close(m_ascolto);
}

double SinkSmtpVeloce::SecondiCpu() const
{
    clockid_t orologio;
    timespec t{};
    // Without a running thread there is no clock to read, and the result is 0. The cast is needed
    // because native_handle is not a const member.
    if (!m_thread.joinable() || pthread_getcpuclockid(const_cast<std::thread&>(m_thread).native_handle(), &orologio) != 0
        || clock_gettime(orologio, &t) != 0)
        return 0;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void SinkSmtpVeloce::Servi()
{
    while (!m_fine) {
        pollfd attesa{m_ascolto, POLLIN, 0};
        // The 100 ms timeout lets the loop look at m_fine again when no client connects.
        if (::poll(&attesa, 1, 100) <= 0)
            continue;
        const int presa = ::accept4(m_ascolto, nullptr, nullptr, SOCK_CLOEXEC);
        if (presa < 0)
            continue;
        Sessione(presa);
        ::close(presa);
    }
}

void SinkSmtpVeloce::Sessione(int presa)
{
    if (!Scrivi(presa, "220 sink.localhost ESMTP\r\n"))
        return;
    std::string buffer;
    size_t inizio = 0;   // start of the unread part of buffer
    bool mittente = false;
    int destinatari = 0;
    bool dati = false;
    char blocco[65536];
    for (;;) {
        std::string_view resto(buffer.data() + inizio, buffer.size() - inizio);
        if (dati) {
            // the data ends at a line holding a single dot
            const size_t fine = std::string_view(buffer).find("\r\n.\r\n", inizio >= 2 ? inizio - 2 : 0);
            if (fine != std::string_view::npos) {
                // The message keeps its last CRLF but not the dot line. For "A\r\n.\r\n" fine is
                // 1: the message is 3 bytes and 6 leave the buffer, so commands already received
                // after it stay for the next turn.
                const std::string_view messaggio(buffer.data() + inizio, fine + 2 - inizio);
                const bool buono = mittente && destinatari > 0 && MessaggioCompleto(messaggio);
                (buono ? m_accettati : m_scartati) += 1;
                m_byte += (long long)messaggio.size();
                buffer.erase(0, fine + 5);
                inizio = 0;
                dati = false;
                mittente = false;
                destinatari = 0;
                if (!Scrivi(presa, buono ? "250 OK\r\n" : "554 messaggio incompleto\r\n"))
                    return;
                continue;
            }
        } else if (const size_t eol = resto.find("\r\n"); eol != std::string_view::npos) {
            const std::string_view riga = resto.substr(0, eol);
            // Only the offset moves, so several commands received together are answered in turn
            // without shifting the buffer each time.
            inizio += eol + 2;
            bool chiudi = false;
            const char* risposta = "500 comando sconosciuto\r\n";
            if (Comando(riga, "EHLO "))
                risposta = "250-sink.localhost\r\n250-8BITMIME\r\n250 SIZE 104857600\r\n";
            else if (Comando(riga, "HELO "))
                risposta = "250 sink.localhost\r\n";
            else if (Comando(riga, "MAIL FROM:")) {
                mittente = true;
                risposta = "250 OK\r\n";
            } else if (Comando(riga, "RCPT TO:")) {
                risposta = mittente ? "250 OK\r\n" : "503 prima MAIL\r\n";
                destinatari += mittente ? 1 : 0;
            } else if (Comando(riga, "DATA")) {
                // Data mode starts only after a sender and at least one accepted recipient;
                // otherwise the session stays in command mode and answers 503.
                dati = mittente && destinatari > 0;
                risposta = dati ? "354 avanti\r\n" : "503 prima RCPT\r\n";
            } else if (Comando(riga, "RSET") || Comando(riga, "NOOP")) {
                mittente = false;
                destinatari = 0;
                risposta = "250 OK\r\n";
            } else if (Comando(riga, "QUIT")) {
                risposta = "221 arrivederci\r\n";
                chiudi = true;
            }
            if (!Scrivi(presa, risposta) || chiudi)
                return;
            if (dati) {
                // Drops the commands already handled, so that the message starts at offset 0.
                buffer.erase(0, inizio);
                inizio = 0;
            }
            continue;
        }
        pollfd attesa{presa, POLLIN, 0};
        // Reached only when the buffer holds no complete line or message; 10 seconds of silence
        // end the session.
        if (::poll(&attesa, 1, 10000) <= 0 || m_fine)
            return;
        const ssize_t n = ::recv(presa, blocco, sizeof blocco, 0);
        if (n <= 0)
            return;
        buffer.append(blocco, size_t(n));
    }
}
