/*
 * Turns a host name into a dotted IPv4 address through the system resolver, and hands out one
 * shared resolver object for the process.
 */
#include "platform/system/RisoluzioneNomi.h"

#include "common/IndirizziIPv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

QString RisoluzioneNomi::PrimoIndirizzoIPv4(const QString& host) const
{
    if (host.isEmpty())
        return {};
    addrinfo richiesta{};
    // Restricting the family to IPv4 is what makes the cast to sockaddr_in below valid.
    richiesta.ai_family = AF_INET;
    richiesta.ai_socktype = SOCK_STREAM;
    addrinfo* risposta = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &richiesta, &risposta) != 0 || !risposta)
        return {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(risposta->ai_addr);
    // s_addr is in network order, so its bytes in memory already follow the dotted order on any
    // machine.
    const auto* byte = reinterpret_cast<const quint8*>(&ipv4->sin_addr.s_addr);
    const QString testo = IndirizziIPv4::Testo({byte[0], byte[1], byte[2], byte[3]});
    freeaddrinfo(risposta);
    return testo;
}

std::shared_ptr<const RisoluzioneNomi> RisoluzioneNomi::DiSistema()
{
    static const auto sistema = std::make_shared<const RisoluzioneNomi>();
    return sistema;
}
