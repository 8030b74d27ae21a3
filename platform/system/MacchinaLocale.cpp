/*
 * Reads the host name through Qt and finds the first usable IPv4 address by walking the system's
 * interface list.
 */
#include "platform/system/MacchinaLocale.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace MacchinaLocale {

QString GetLocalName()
{
    return QSysInfo::machineHostName();
}

QString GetLocalAddress()
{
    ifaddrs* elenco = nullptr;
    if (::getifaddrs(&elenco) != 0)
        return {};
    QString indirizzo;
    // The loop ends by its condition, not by a return, so the list is always freed below.
    for (const ifaddrs* i = elenco; i && indirizzo.isEmpty(); i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come first.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        char testo[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (::inet_ntop(AF_INET, &ipv4->sin_addr, testo, sizeof testo))
            indirizzo = QString::fromLatin1(testo);
    }
    ::freeifaddrs(elenco);
    return indirizzo;
}

} // namespace MacchinaLocale
