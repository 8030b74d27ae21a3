/*
 * Decides whether this process is the one instance for its data folder. Acquisisci tries the lock
 * file first and probes the local server when the lock is taken; once it holds the lock, it
 * listens under the same name so that later instances can find it.
 */
#include "platform/system/IstanzaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace {

QString NomeServer(const QString& cartella, const QString& programma)
{
    // The resolved path makes two routes to one folder, such as a symbolic link, give one name. It
    // is empty for a folder that does not exist, and then the path as given is hashed.
    const QString reale = QDir(cartella).canonicalPath();
    return programma + QLatin1Char('-')
           + QString::fromLatin1(
               QCryptographicHash::hash((reale.isEmpty() ? cartella : reale).toUtf8(), QCryptographicHash::Sha256)
                   .toHex()
                   .left(24));
}

} // namespace

IstanzaUnica::IstanzaUnica(const QString& cartellaDati, const QString& programma)
    : m_cartella(cartellaDati), m_nome(NomeServer(cartellaDati, programma)),
      m_lock(cartellaDati + QLatin1Char('/') + programma + QStringLiteral(".lock"))
{
    // stale only when its process is gone; a live process id is judged by the local server
    m_lock.setStaleLockTime(0);
}

bool IstanzaUnica::ConsoleViva() const
{
    QLocalSocket prova;
    prova.connectToServer(m_nome);
    return prova.waitForConnected(2000);
}

IstanzaUnica::Esito IstanzaUnica::Acquisisci()
{
    if (!m_lock.tryLock(0)) {
        // Any error other than a lock held elsewhere, such as a folder without write permission,
        // cannot be cured by removing the file.
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_errore = QStringLiteral("Impossibile creare il file di blocco nella cartella '%1'").arg(m_cartella);
            return Esito::Errore;
        }
        if (ConsoleViva())
            return Esito::AltraIstanza;
        // Reached when the lock looks held but no server answers, as when another program has
        // taken over the process id.
        if (!m_lock.removeStaleLockFile() || !m_lock.tryLock(0)) {
            m_errore = QStringLiteral("Impossibile rimuovere il file di blocco scaduto nella cartella '%1'").arg(m_cartella);
            return Esito::Errore;
        }
    }
    // A crashed instance can leave its socket file behind, which would make listen fail. This must
    // come after the lock is won, or it would cut off a live instance.
    QLocalServer::removeServer(m_nome);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // every probe is answered by being taken and let go, so that the queue of pending ones never fills
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* prova = m_server.nextPendingConnection()) {
            prova->disconnectFromServer();
            prova->deleteLater();
        }
    });
    if (!m_server.listen(m_nome)) {
        m_errore = QStringLiteral("Impossibile registrare la console della cartella '%1': %2")
                       .arg(m_cartella, m_server.errorString());
        return Esito::Errore;
    }
    return Esito::Acquisita;
}
