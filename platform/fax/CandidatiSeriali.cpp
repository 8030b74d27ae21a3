/*
 * Decides which serial devices are searched for a modem and maps port numbers to them. A list set
 * by the program wins; otherwise /dev is scanned again at each request, so a port number can point
 * to another device once the set of nodes changes.
 */
#include "platform/fax/CandidatiSeriali.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QMutex mutex;
QStringList impostati;

// Sorts by number, so ttyS2 comes before ttyS10, which plain text order would reverse. A name
// without final digits counts as 0.
int numeroFinale(const QString& nome)
{
    static const QRegularExpression cifre(QStringLiteral("(\\d+)$"));
    const auto m = cifre.match(nome);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A ttyS node without a UART behind it reports the unknown port type.
bool haUart(const QString& dispositivo)
{
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the line from
    // becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(dispositivo).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info {};
    const bool ok = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return ok;
}

QStringList predefiniti()
{
    QStringList elenco;
    const QDir dev(QStringLiteral("/dev"));
    for (const char* radice : {"ttyS", "ttyUSB", "ttyACM"}) {
        // Device nodes are not regular files, so QDir lists them only with the System filter.
        QStringList nomi = dev.entryList({QLatin1String(radice) + QLatin1Char('*')}, QDir::System);
        std::sort(nomi.begin(), nomi.end(),
                  [](const QString& a, const QString& b) { return numeroFinale(a) < numeroFinale(b); });
        for (const QString& nome : nomi) {
            const QString percorso = dev.filePath(nome);
            if (qstrcmp(radice, "ttyS") != 0 || haUart(percorso))
                elenco << percorso;
        }
    }
    return elenco;
}

} // namespace

namespace CandidatiSeriali {

void Imposta(const QStringList& dispositivi)
{
    QMutexLocker lock(&mutex);
    impostati = dispositivi;
}

QStringList Elenco()
{
    {
        // The inner block releases the lock before the scan of /dev, which opens devices.
        QMutexLocker lock(&mutex);
        if (!impostati.isEmpty())
            return impostati;
    }
    return predefiniti();
}

QString Dispositivo(int porta)
{
    const QStringList elenco = Elenco();
    return porta >= 1 && porta <= elenco.size() ? elenco.at(porta - 1) : QString();
}

} // namespace CandidatiSeriali
