#pragma once

#include <QString>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Runs a function on a thread of its own inside a network namespace of its own: only a loopback interface,
// which ignores ICMP echoes when asked to. Nothing the function sends can leave that namespace.
namespace ReteIsolata {

// "" when it ran; otherwise why the namespace could not be made (no right to, for example).
inline QString Esegui(bool ignoraEco, const std::function<void()>& funzione)
{
    QString motivo;
    std::thread filo([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            motivo = QStringLiteral("unshare(CLONE_NEWNET) non riuscita");
            return;
        }
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq interfaccia{};
        std::snprintf(interfaccia.ifr_name, IFNAMSIZ, "lo");
        const bool su = s >= 0 && ::ioctl(s, SIOCGIFFLAGS, &interfaccia) == 0
                        && (interfaccia.ifr_flags |= IFF_UP, ::ioctl(s, SIOCSIFFLAGS, &interfaccia) == 0);
        if (s >= 0)
            ::close(s);
        if (!su) {
            motivo = QStringLiteral("interfaccia lo non attivata");
            return;
        }
        // the sysctl seen by this thread is its namespace's
        const int f = ::open("/proc/sys/net/ipv4/icmp_echo_ignore_all", O_WRONLY | O_CLOEXEC);
        const bool scritto = f >= 0 && ::write(f, ignoraEco ? "1" : "0", 1) == 1;
        if (f >= 0)
            ::close(f);
        if (!scritto) {
            motivo = QStringLiteral("icmp_echo_ignore_all non impostato");
            return;
        }
        funzione();
    });
    filo.join();
    return motivo;
}

} // namespace ReteIsolata
