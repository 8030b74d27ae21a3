#pragma once

#include <QtGlobal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP socket listening on a free port of 127.0.0.1 with a queue of coda places; -1 when it cannot be set up.
// indirizzo receives where it listens.
inline int AscoltaSuLoopback(int coda, sockaddr_in& indirizzo)
{
    const int ascolto = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    indirizzo = {};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    if (ascolto >= 0
        && (::bind(ascolto, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 || ::listen(ascolto, coda) != 0
            || ::getsockname(ascolto, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0)) {
        ::close(ascolto);
        return -1;
    }
    return ascolto;
}
