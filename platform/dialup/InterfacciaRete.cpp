/*
 * Takes a snapshot of the system's interface list and folds the entries of one name into a single
 * result. An empty name, a failed query or an unknown interface gives the default: down, without
 * addresses.
 */
#include "platform/dialup/InterfacciaRete.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

QString Testo(const sockaddr* indirizzo)
{
    if (!indirizzo || indirizzo->sa_family != AF_INET)
        return {};
    char testo[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(indirizzo);
    if (!inet_ntop(AF_INET, &ipv4->sin_addr, testo, sizeof testo))
        return {};
    return QString::fromLatin1(testo);
}

} // namespace

InterfacciaRete InterfacciaRete::Leggi(const QString& nome)
{
    InterfacciaRete stato;
    if (nome.isEmpty())
        return stato;
    ifaddrs* elenco = nullptr;
    if (getifaddrs(&elenco) != 0)
        return stato;
    const QByteArray cercato = nome.toLocal8Bit();
    // An interface appears once per address, so the loop goes on after a match; a later IPv4
    // address replaces an earlier one.
    for (const ifaddrs* voce = elenco; voce; voce = voce->ifa_next) {
        if (cercato != voce->ifa_name)
            continue;
        stato.Attiva = stato.Attiva || (voce->ifa_flags & IFF_UP);
        if (voce->ifa_addr && voce->ifa_addr->sa_family == AF_INET) {
            stato.IndirizzoIPv4 = Testo(voce->ifa_addr);
            // Without this flag the same field holds a broadcast address, not a peer.
            if (voce->ifa_flags & IFF_POINTOPOINT)
                stato.IndirizzoRemoto = Testo(voce->ifa_dstaddr);
        }
    }
    freeifaddrs(elenco);
    return stato;
}
