/*
 * Keeps a log file's descriptor open for appending, as long as it is a regular file and not a
 * link. Apri creates the file or checks the existing header, then Tieni records the device and
 * inode and tries to claim one of the TenutiAlPiu places, counted across the process.
 * AncoraAlSuoPosto compares that identity with what the path names now. Without a place, Accoda
 * closes the file after its write; Chiudi gives a claimed place back.
 */
#include "components/log/FileLogAperto.h"

#include "common/Percorsi.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int modoComune = O_APPEND | O_NOFOLLOW | O_CLOEXEC;

std::atomic<int> tenuti {0};

// The first line as a line reader of 4096 bytes gives it; nothing when the file cannot be read.
bool PrimaRiga(int fd, QByteArray& riga)
{
    // A 4096-byte line reader keeps one byte for the terminator, hence 4095.
    riga.resize(4095);
    const ssize_t letti = ::pread(fd, riga.data(), size_t(riga.size()), 0);
    if (letti < 0)
        return false;
    riga.truncate(letti);
    const qsizetype fine = riga.indexOf('\n');
    if (fine >= 0)
        riga.truncate(fine + 1);
    return true;
}

} // namespace

bool FileLogAperto::Apri(const QString& percorso, const QByteArray& intestazione, const ControlloIntestazione& controllo)
{
    Chiudi();
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st {};
    const bool esiste = ::lstat(nome.constData(), &st) == 0;
    // O_EXCL turns a file that appeared after the lstat into EEXIST, which is then handled like
    // one already there.
    int fd = esiste ? -1 : ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | modoComune, 0666);
    if (fd >= 0) {
        if (!Percorsi::ScriviTutto(fd, intestazione)) {
            ::close(fd);
            return false;
        }
    } else if (esiste || errno == EEXIST) {
        // a link or a folder in the file's place is never opened; records wait for a real file
        if ((!esiste && ::lstat(nome.constData(), &st) != 0) || !S_ISREG(st.st_mode))
            return false;
        // Only the header check needs to read; where reading is not permitted, this open fails and
        // the write-only one below is tried.
        fd = controllo ? ::open(nome.constData(), O_RDWR | modoComune) : -1;
        if (fd >= 0) {
            QByteArray riga;
            if (PrimaRiga(fd, riga) && !controllo(riga)
                && (::ftruncate(fd, 0) != 0 || !Percorsi::ScriviTutto(fd, intestazione))) {
                ::close(fd);
                return false;
            }
        } else {
            fd = ::open(nome.constData(), O_WRONLY | modoComune);  // a header that cannot be read stays
        }
    }
    m_percorso = nome;
    return fd >= 0 && Tieni(fd);
}

void FileLogAperto::Crea(const QString& percorso, const QByteArray& intestazione)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | modoComune, 0666);
    if (fd < 0)
        return;
    Percorsi::ScriviTutto(fd, intestazione);
    ::close(fd);
}

// Takes over fd, closing it on refusal. The type is checked again on the open file because the
// path may have changed since the lstat.
bool FileLogAperto::Tieni(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // Claims first and gives back when over the limit: with 64 held, fetch_add returns 64, the
    // test fails and the count goes from 65 back to 64.
    m_tenuto = tenuti.fetch_add(1) < TenutiAlPiu;
    if (!m_tenuto)
        tenuti.fetch_sub(1);
    m_dispositivo = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

bool FileLogAperto::AncoraAlSuoPosto() const
{
    struct stat st {};
    return m_fd >= 0 && ::lstat(m_percorso.constData(), &st) == 0 && st.st_dev == m_dispositivo
        && st.st_ino == m_inode;
}

bool FileLogAperto::Accoda(const QByteArray& dati)
{
    if (m_fd < 0)
        return false;
    const bool scritto = Percorsi::ScriviTutto(m_fd, dati);
    if (!scritto || !m_tenuto)
        Chiudi();
    return scritto;
}

void FileLogAperto::Chiudi()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_tenuto)
        tenuti.fetch_sub(1);
    // With both fields reset, a second call does nothing, so the destructor may follow an explicit
    // close.
    m_fd = -1;
    m_tenuto = false;
}
