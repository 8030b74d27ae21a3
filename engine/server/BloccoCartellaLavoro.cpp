/*
 * Holds a working folder by an exclusive flock on a lock file. The descriptor in m_fd is the hold
 * itself, so it stays open until release.
 */
#include "engine/server/BloccoCartellaLavoro.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool BloccoCartellaLavoro::Blocca(const QString& cartella)
{
    // The current hold is dropped first, even if the new one then fails.
    Rilascia();
    const QByteArray percorso = QFile::encodeName(cartella + QStringLiteral("/Velcore.lock"));
    const int fd = ::open(percorso.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void BloccoCartellaLavoro::Rilascia()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
