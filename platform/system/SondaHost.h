#pragma once

#include "common/IndirizziIPv4.h"

#include <chrono>

// Whether a host on the network answers: one ICMP echo without data and without retry (a datagram ICMP
// socket, else a raw one); where neither socket can be opened, a TCP connection to a port of the host, in
// which a refused connection answers too. Either way the host has the same 500 ms to answer.
class SondaHost {
public:
    static constexpr std::chrono::milliseconds Attesa{500};

    bool Risponde(const IndirizziIPv4::Indirizzo& indirizzo, quint16 portaTcp) const;

private:
    friend class ProvaSondaHost;

    bool m_senzaIcmp = false;   // as if no ICMP socket could be opened
};
