/*
 * Carries termination signals from the handler into the Qt event loop through a non-blocking
 * socket pair. Gestore writes the signal number as one byte, and the notifier's slot reads it and
 * emits Richiesta. The pair belongs to the process, not to the object, and outlives it.
 */
#include "console/mainwindow/SegnaliTerminazione.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int coppia[2] = {-1, -1};

extern "C" void Gestore(int segnale)
{
    const unsigned char byte = static_cast<unsigned char>(segnale);
    // write may change errno, and the interrupted code could be about to read it, so the value is
    // put back.
    const int errore = errno;
    [[maybe_unused]] const ssize_t scritti = ::write(coppia[0], &byte, 1);
    errno = errore;
}

void Installa(void (*gestore)(int))
{
    struct sigaction azione = {};
    azione.sa_handler = gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &azione, nullptr);
    sigaction(SIGHUP, &azione, nullptr);
}

} // namespace

SegnaliTerminazione::SegnaliTerminazione(QObject* parent) : QObject(parent)
{
    if (coppia[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, coppia) != 0)
        return;
    m_notifier = new QSocketNotifier(coppia[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        // Several signals may be waiting at one activation; the loop empties the socket and stops
        // when the non-blocking read finds nothing.
        while (::read(coppia[1], &byte, 1) == 1)
            emit Richiesta(byte);
    });
    // Installed last, when the pair and its reader exist; if socketpair fails, the signals keep
    // their previous handling.
    Installa(Gestore);
}

SegnaliTerminazione::~SegnaliTerminazione()
{
    Installa(SIG_DFL);
}
