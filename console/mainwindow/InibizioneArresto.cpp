/*
 * Asks logind over the system bus for a delay lock and keeps its descriptor, then turns the
 * shutdown announcement into the Arresto signal. Any early return in the constructor leaves the
 * object inert, with no descriptor and no signal connected.
 */
#include "console/mainwindow/InibizioneArresto.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString servizio = QStringLiteral("org.freedesktop.login1");
const QString percorso = QStringLiteral("/org/freedesktop/login1");
const QString interfaccia = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

InibizioneArresto::InibizioneArresto(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    QDBusInterface login(servizio, percorso, interfaccia, bus);
    if (!login.isValid())
        return;
    // The call blocks the constructor, so a silent logind may hold it for two seconds at most.
    login.setTimeout(2000);
    const QDBusReply<QDBusUnixFileDescriptor> risposta =
        login.call(QStringLiteral("Inhibit"), QStringLiteral("shutdown"), QStringLiteral("Velmora 5"),
                   QStringLiteral("Chiusura ordinata della console"), QStringLiteral("delay"));
    if (!risposta.isValid() || !risposta.value().isValid())
        return;
    // The reply closes its own descriptor when it is destroyed. The duplicate keeps the lock, and
    // close-on-exec stops a started program from inheriting it and delaying the shutdown.
    m_fd = ::fcntl(risposta.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    bus.connect(servizio, percorso, interfaccia, QStringLiteral("PrepareForShutdown"), this,
                SLOT(PrepareForShutdown(bool)));
}

InibizioneArresto::~InibizioneArresto()
{
    Rilascia();
}

void InibizioneArresto::Rilascia()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second call harmless, as when the destructor follows an explicit release.
    m_fd = -1;
}

void InibizioneArresto::PrepareForShutdown(bool inizio)
{
    if (inizio)
        emit Arresto();
}
