#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A TCP port on 127.0.0.1 that never answers: a listening socket that accepts nothing, its one-place queue
// filled, so that a further connection gets no reply at all (the SYN is dropped) instead of a refusal.
class HostMuto {
public:
    HostMuto()
    {
        m_ascolto = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in indirizzo{};
        indirizzo.sin_family = AF_INET;
        indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lunghezza = sizeof indirizzo;
        if (m_ascolto < 0 || ::bind(m_ascolto, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0
            || ::listen(m_ascolto, 0) != 0
            || ::getsockname(m_ascolto, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0)
            return;
        m_porta = ntohs(indirizzo.sin_port);
        // the first fills the queue; the second, left half-open, makes sure it stays full
        for (int i = 0; i < 2; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo);
            m_riempimento.push_back(s);
        }
    }
    ~HostMuto()
    {
        for (int s : m_riempimento)
            ::close(s);
        if (m_ascolto >= 0)
            ::close(m_ascolto);
    }
    HostMuto(const HostMuto&) = delete;
    HostMuto& operator=(const HostMuto&) = delete;

    // 0 when the socket could not be set up.
    quint16 Porta() const { return m_porta; }

private:
    int m_ascolto = -1;
    quint16 m_porta = 0;
    std::vector<int> m_riempimento;
};
