/*
 * Sets up a server that tests can drive over real sockets on the local machine. The Portalba
 * constructor configures the server but leaves it stopped, so a test calls setStatus(fssStart)
 * before asking for a Client. The server's signals append to three lists, and Attendi runs the
 * event loop until a condition on them holds.
 */
#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/ftpserver/objFTPServer.h"
#include "platform/ftp/testsupport/ControlloFtp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <functional>
#include <memory>

// An initialised FTP server on a folder of its own, with one account, its events recorded, and clients for it.
namespace ProvaPortalba {

inline const QString Utente = QStringLiteral("velmora");
inline const QString Segreta = QStringLiteral("pw-Segreta");

// The condition is tested before the clock, so one that already holds returns without processing
// events. It is evaluated once more after the loop, which means it must have no side effects; a
// change made by the last round of events still counts.
inline bool Attendi(const std::function<bool()>& condizione, int ms = 5000)
{
    QElapsedTimer tempo;
    tempo.start();
    while (!condizione() && tempo.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condizione();
}

struct Portalba {
    Portalba()
    {
        // Where native settings are plain files, as on Linux, this sends them to the temporary
        // folder, so it has to come before the first QSettings is built. The temporary object on
        // the next line writes its value out when it is destroyed, before the server is
        // initialised.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, lavoro.file(QStringLiteral("impostazioni")));
        QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Portalba")).setValue(QStringLiteral("RitardoAccessoFallito"), 0);
        QDir(lavoro.path()).mkpath(QStringLiteral("Pubblica"));
        server.InizializzaServer(lavoro.path() + u'/');
        server.setPercorsoRoot(lavoro.file(QStringLiteral("Pubblica")));
        server.setLocalAdress(QStringLiteral("127.0.0.1"));
        server.setNomeUtente(Utente);
        server.setPasswordUtente(Segreta);
        QObject::connect(&server, &objFTPServer::ObjFTPServerStatoServer, [this](enmFtpServerStatus s) { stati << s; });
        QObject::connect(&server, &objFTPServer::ObjFTPServerConnessioneAperta, [this](qint32 n) { aperte << n; });
        QObject::connect(&server, &objFTPServer::ObjFTPServerConnessioneChiusa, [this](qint32 n) { chiuse << n; });
    }
    QString Log() const
    {
        // Takes the first matching name in the folder's name order. With no match value(0) is
        // empty, the open fails on the folder itself and the result is an empty text.
        QFile f(lavoro.file(QStringLiteral("Logs/")) +
                QDir(lavoro.file(QStringLiteral("Logs"))).entryList({QStringLiteral("Portalba*")}).value(0));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }
    // A client from 127.0.0.1, or from da.
    std::unique_ptr<ControlloFtp> Client(const QString& da = QString())
    {
        // A local address must be bound before connecting. The port is asked of the server because
        // the fixture leaves Port at 0. The reply read last is the greeting, taken here so that it
        // is not mistaken for the answer to a later command.
        auto c = std::make_unique<ControlloFtp>();
        if (!da.isEmpty())
            c->Socket().bind(QHostAddress(da));
        c->Connetti(server.PortaInAscolto());
        c->Risposta();
        return c;
    }

    // Declared before the server so that the folder exists when the server is built and is removed
    // after the server is gone.
    CartellaTemporanea lavoro;
    objFTPServer server;
    QList<int> stati;
    QList<int> aperte;
    QList<int> chiuse;
};

} // namespace ProvaPortalba
