/*
 * Gathers file events on demand, without a thread or event loop: Osserva adds folders to one
 * inotify descriptor, and Eventi drains what the kernel has queued. A folder must be watched
 * before the action under test, since earlier changes are not reported. Names carry no folder, so
 * equal names in two watched folders look alike.
 */
#pragma once

#include <QFile>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

// What inotify saw happen to names in some folders: "creato <name>", "scritto <name>" (closed after writing),
// "arrivato <name>" (renamed into the folder).
class OsservatoreCartella {
public:
    OsservatoreCartella() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OsservatoreCartella()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    OsservatoreCartella(const OsservatoreCartella&) = delete;
    OsservatoreCartella& operator=(const OsservatoreCartella&) = delete;

    bool Osserva(const QString& cartella)
    {
        return m_fd >= 0 &&
               inotify_add_watch(m_fd, QFile::encodeName(cartella).constData(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO) >= 0;
    }

    // The events so far, in order.
    QStringList Eventi()
    {
        // Aligned because the bytes are read in place as inotify_event.
        alignas(inotify_event) char buffer[8192];
        // The descriptor does not block, so an empty queue makes read return -1 and ends the loop.
        for (ssize_t letti; (letti = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + letti;) {
                const auto* evento = reinterpret_cast<const inotify_event*>(p);
                const QString nome = evento->len ? QFile::decodeName(evento->name) : QString();
                if (evento->mask & IN_CREATE)
                    m_eventi << QStringLiteral("creato ") + nome;
                if (evento->mask & IN_CLOSE_WRITE)
                    m_eventi << QStringLiteral("scritto ") + nome;
                if (evento->mask & IN_MOVED_TO)
                    m_eventi << QStringLiteral("arrivato ") + nome;
                // Records vary in length: len counts the name with its padding.
                p += sizeof(inotify_event) + evento->len;
            }
        }
        // The list is never emptied, so later calls repeat earlier events.
        return m_eventi;
    }

private:
    int m_fd;
    QStringList m_eventi;
};
