/*
 * Takes a serial device in two steps, the UUCP lock file and then the descriptor, and gives both
 * back in Chiudi, which also cleans up after an Apri that stopped halfway. Scrivi and Leggi use a
 * non-blocking descriptor and do their waiting in poll, which is how their time limits hold. The
 * lock folder is shared by the whole process and guarded by a mutex; the members of a port have no
 * such guard.
 */
#include "platform/fax/PortaSeriale.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QMutex mutexCartella;
QString cartellaBlocchi = QStringLiteral("/var/lock");

QString testoErrno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A lock file names a process; a process that is gone leaves a stale lock.
bool bloccoVivo(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = f.readAll().trimmed().toLongLong(&ok);
    // To kill, zero and negative numbers mean process groups, so only a positive number can name
    // an owner; any other content counts as stale.
    if (!ok || pid <= 0)
        return false;
    // Signal 0 only asks whether the process exists; EPERM means that it does, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

PortaSeriale::~PortaSeriale()
{
    Chiudi();
}

void PortaSeriale::ImpostaCartellaBlocchi(const QString& cartella)
{
    QMutexLocker lock(&mutexCartella);
    cartellaBlocchi = cartella;
}

QString PortaSeriale::CartellaBlocchi()
{
    QMutexLocker lock(&mutexCartella);
    return cartellaBlocchi;
}

bool PortaSeriale::bloccaUucp(const QString& dispositivo)
{
    // Works on a copy, so the mutex is not held during the file operations below.
    const QString cartella = CartellaBlocchi();
    if (cartella.isEmpty())
        return true;
    // "/dev/pts/3" gives "LCK..pts_3", "/dev/ttyS0" "LCK..ttyS0"
    QString nome = dispositivo.startsWith(QStringLiteral("/dev/")) ? dispositivo.mid(5) : QFileInfo(dispositivo).fileName();
    nome.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString file = QDir(cartella).filePath(QStringLiteral("LCK..") + nome);
    // Ten columns and a newline: pid 1234 becomes six blanks, "1234" and "\n", 11 bytes.
    // bloccoVivo trims the blanks when it reads them back.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())).rightJustified(10, ' ') + '\n';
    // The second round is for creating the file after the first has removed a stale one.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        // O_EXCL makes creating the file the test itself: of two programs trying together, one
        // gets EEXIST.
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            const bool scritto = ::write(fd, pid.constData(), pid.size()) == pid.size();
            ::close(fd);
            // A cut-off pid would name no process or the wrong one, so the file is not left
            // behind.
            if (!scritto) {
                QFile::remove(file);
                m_errore = QStringLiteral("Impossibile scrivere il blocco ") + file;
                return false;
            }
            m_fileBlocco = file;
            return true;
        }
        if (errno != EEXIST) {
            m_errore = QStringLiteral("Impossibile creare il blocco ") + file + QStringLiteral(": ") + testoErrno();
            return false;
        }
        if (bloccoVivo(file)) {
            m_errore = QStringLiteral("Porta in uso da un altro programma: ") + dispositivo;
            return false;
        }
        QFile::remove(file);
    }
    m_errore = QStringLiteral("Porta in uso da un altro programma: ") + dispositivo;
    return false;
}

bool PortaSeriale::Apri(const QString& dispositivo)
{
    // Must come before bloccaUucp: when the same device is reopened, the old lock holds this
    // process's own pid and would count as alive.
    Chiudi();
    m_errore.clear();
    if (!bloccaUucp(dispositivo))
        return false;
    // O_NONBLOCK keeps open from waiting for a carrier and later reads and writes from blocking;
    // O_NOCTTY keeps the modem from becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(dispositivo).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The text is built before Chiudi, whose system calls may change errno. Chiudi here only
        // removes the lock, since m_fd is still -1.
        m_errore = QStringLiteral("Impossibile aprire ") + dispositivo + QStringLiteral(": ") + testoErrno();
        Chiudi();
        return false;
    }
    termios tio {};
    if (!::isatty(fd) || ::tcgetattr(fd, &tio) != 0) {
        m_errore = dispositivo + QStringLiteral(" non è una porta seriale");
        ::close(fd);
        Chiudi();
        return false;
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        m_errore = QStringLiteral("Impossibile riservare ") + dispositivo + QStringLiteral(": ") + testoErrno();
        ::close(fd);
        Chiudi();
        return false;
    }
    ::cfmakeraw(&tio);
    // CLOCAL ignores the carrier line, so the port can be used while no call is up; CREAD turns
    // the receiver on.
    tio.c_cflag |= CLOCAL | CREAD | CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    ::tcsetattr(fd, TCSANOW, &tio);
    // Set only once everything has succeeded, so Aperta() is never true for a half-configured
    // port; the failures above close fd themselves.
    m_fd = fd;
    return true;
}

void PortaSeriale::Chiudi()
{
    if (m_fd >= 0) {
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    // The lock goes last, so that whoever takes it next finds the port already released.
    if (!m_fileBlocco.isEmpty()) {
        QFile::remove(m_fileBlocco);
        m_fileBlocco.clear();
    }
}

bool PortaSeriale::Scrivi(const QByteArray& dati, std::chrono::milliseconds limite)
{
    // One deadline for the whole buffer: partial writes do not extend it.
    const auto fine = std::chrono::steady_clock::now() + limite;
    qsizetype scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::write(m_fd, dati.constData() + scritti, static_cast<size_t>(dati.size() - scritti));
        // The port may take only a part: if 40 of 100 bytes go, the next write starts at byte 40.
        if (n > 0) {
            scritti += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // Rounded down, so less than a millisecond left counts as expired.
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(fine - std::chrono::steady_clock::now());
        if (resto.count() <= 0)
            return false;
        pollfd p {m_fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(resto.count())) < 0 && errno != EINTR)
            return false;
        if (p.revents & (POLLERR | POLLNVAL))
            return false;
    }
    return true;
}

bool PortaSeriale::Leggi(QByteArray& dati, std::chrono::milliseconds limite)
{
    dati.clear();
    pollfd p {m_fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(limite.count()));
    // An interrupting signal looks like a time-out: true with dati empty, possibly before the
    // limit has passed.
    if (r < 0)
        return errno == EINTR;
    if (r == 0)
        return true;
    // Looked at before the hang-up flags, so bytes that came in just before a hang-up are still
    // delivered.
    if (p.revents & POLLIN) {
        char buf[4096];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            dati = QByteArray(buf, n);
            return true;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        // Readable with nothing to read means the other end is gone.
        return false;
    }
    return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

void PortaSeriale::Svuota()
{
    ::tcflush(m_fd, TCIOFLUSH);
}
