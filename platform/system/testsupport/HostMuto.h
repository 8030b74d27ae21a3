#pragma once

#include "platform/system/testsupport/AscoltoLoopback.h"

#include <vector>

// A TCP port on 127.0.0.1 that never answers: a listening socket that accepts nothing, its one-place queue
// filled, so that a further connection gets no reply at all (the SYN is dropped) instead of a refusal.
class HostMuto {
public:
    HostMuto()
    {
        sockaddr_in indirizzo;
        m_ascolto = AscoltaSuLoopback(0, indirizzo);
        if (m_ascolto < 0)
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
