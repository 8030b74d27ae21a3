#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs for one test, mounted in a mount namespace that the calling thread makes for itself, so the
// machine never sees it; the threads started after it (a server's among them) see it too. Root only: Motivo()
// says why there is none. Make it before the server that uses it, so it goes after.
class FileSystemPiccolo {
public:
    explicit FileSystemPiccolo(qint64 byte)
    {
        if (::geteuid() != 0) {
            m_motivo = QStringLiteral("serve root per montare un file system");
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_motivo = QStringLiteral("spazio dei mount non disponibile: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        QByteArray modello = QDir::tempPath().toLocal8Bit() + "/velmora-fs-XXXXXX";
        if (!::mkdtemp(modello.data())) {
            m_motivo = QStringLiteral("mkdtemp: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        const QByteArray opzioni = "size=" + QByteArray::number(byte) + ",mode=0755";
        if (::mount("tmpfs", modello.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opzioni.constData()) != 0) {
            m_motivo = QStringLiteral("tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            ::rmdir(modello.constData());
            return;
        }
        m_percorso = QString::fromLocal8Bit(modello);
    }
    ~FileSystemPiccolo()
    {
        if (m_percorso.isEmpty())
            return;
        const QByteArray percorso = m_percorso.toLocal8Bit();
        ::umount2(percorso.constData(), MNT_DETACH);
        ::rmdir(percorso.constData());
    }
    FileSystemPiccolo(const FileSystemPiccolo&) = delete;
    FileSystemPiccolo& operator=(const FileSystemPiccolo&) = delete;

    // The mount point, "" when there is none.
    const QString& Percorso() const { return m_percorso; }
    const QString& Motivo() const { return m_motivo; }

private:
    QString m_percorso;
    QString m_motivo;
};
