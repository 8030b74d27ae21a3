/*
 * Moves the test program into its own network and mount namespaces and binds temporary folders
 * over the system ones that the dial-up tests write to. Preparation stops at the first step that
 * fails and keeps its reason in a file-wide string, which the tests read to decide whether to
 * skip. Cleanup relies on the recorded temporary path and does nothing while that is empty.
 */
#include "platform/dialup/testsupport/SpazioDiRete.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <net/if.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts non-empty, so tests skip rather than touch the machine if Prepara never ran.
QString g_motivo = QStringLiteral("namespaces not prepared");
std::string g_temporanea;

QString Errore(const char* passo)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(passo), QString::fromLocal8Bit(std::strerror(errno)));
}

bool LoopbackSu()
{
    const int presa = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (presa < 0)
        return false;
    ifreq richiesta{};
    std::strncpy(richiesta.ifr_name, "lo", IFNAMSIZ - 1);
    bool fatto = ioctl(presa, SIOCGIFFLAGS, &richiesta) == 0;
    // The flags were read first, so this adds IFF_UP and keeps the others.
    richiesta.ifr_flags |= IFF_UP;
    fatto = fatto && ioctl(presa, SIOCSIFFLAGS, &richiesta) == 0;
    close(presa);
    return fatto;
}

QString Lega(const std::string& sorgente, const char* destinazione)
{
    // mkdir's mode is cut by the umask; chmod sets the full 0755.
    if (mkdir(sorgente.c_str(), 0755) != 0 || chmod(sorgente.c_str(), 0755) != 0)
        return Errore("mkdir");
    if (mount(sorgente.c_str(), destinazione, nullptr, MS_BIND, nullptr) != 0)
        return Errore(destinazione);
    return {};
}

QString PreparaSpazi()
{
    if (geteuid() != 0)
        return QStringLiteral("the namespace tests need root (network and mount namespaces)");
    if (access("/etc/ppp/peers", F_OK) != 0)
        return QStringLiteral("ppp is not installed: /etc/ppp/peers is missing");
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0)
        return Errore("unshare");
    // Without private propagation, the bind mounts made below could spread back to the machine's
    // own mount namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Errore("mount private");
    if (!LoopbackSu())
        return Errore("loopback");
    char modello[] = "/tmp/velmora-ns-XXXXXX";
    if (!mkdtemp(modello))
        return Errore("mkdtemp");
    // Recorded before the binds, so Pulisci can remove the folder even when one of them fails.
    g_temporanea = modello;
    chmod(modello, 0755);
    if (QString errore = Lega(g_temporanea + "/peers", "/etc/ppp/peers"); !errore.isEmpty())
        return errore;
    return Lega(g_temporanea + "/run", "/run");
}

} // namespace

namespace SpazioDiRete {

void Prepara()
{
    g_motivo = PreparaSpazi();
}

QString Motivo()
{
    return g_motivo;
}

void Pulisci()
{
    if (g_temporanea.empty())
        return;
    // The binds go before the folder behind them is deleted.
    umount2("/run", MNT_DETACH);
    umount2("/etc/ppp/peers", MNT_DETACH);
    std::error_code ignorato;
    std::filesystem::remove_all(g_temporanea, ignorato);
}

} // namespace SpazioDiRete
