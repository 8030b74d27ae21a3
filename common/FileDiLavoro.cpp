/*
 * Creates a uniquely named work file beside its final place and later moves it there without
 * replacing anything. The caller calls Nuovo, writes and closes the file, then calls Consegna,
 * which flushes the data, renames and flushes the folder, in that order. Failures come back as
 * text built from errno, so it has to be read before another system call changes it.
 */
#include "common/FileDiLavoro.h"

#include "common/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString Errno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool Sincronizza(const QByteArray& percorso, int modo)
{
    const int fd = ::open(percorso.constData(), modo | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool riuscito = ::fsync(fd) == 0;
    ::close(fd);
    return riuscito;
}

// rename that fails with EEXIST instead of replacing; a hard link where the file system lacks the flag.
bool RinominaSenzaSostituire(const QByteArray& da, const QByteArray& a)
{
    if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // link also fails with EEXIST when the target exists, so this road does not replace a file
    // either, and Consegna reads the same errno.
    if (::link(da.constData(), a.constData()) != 0)
        return false;
    ::unlink(da.constData());
    return true;
}

} // namespace

namespace FileDiLavoro {

QString Nuovo(const QString& finale, QString* errore, int* aperto)
{
    const QFileInfo info(finale);
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString caso = QString::number(QRandomGenerator::global()->generate64(), 16);
        // The work file shares the final folder so that the rename stays within one file system; a
        // final name "x" gives ".x.<hex>.tmp".
        const QString lavoro =
            info.absolutePath() + QStringLiteral("/.") + info.fileName().left(100) + u'.' + caso + QStringLiteral(".tmp");
        // O_EXCL makes the call fail on a name already taken instead of opening another's file.
        const int fd = ::open(QFile::encodeName(lavoro).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (aperto)
                *aperto = fd;
            else
                ::close(fd);
            return lavoro;
        }
        // Only a taken name is worth another random number; a missing folder, for example, ends
        // the loop at once.
        if (errno != EEXIST)
            break;
    }
    if (errore)
        *errore = QStringLiteral("Impossibile creare un file di lavoro per %1: %2").arg(finale, Errno());
    return QString();
}

QString Consegna(const QString& lavoro, const QString& finale)
{
    const QByteArray da = QFile::encodeName(lavoro);
    const QByteArray a = QFile::encodeName(finale);
    // The data goes to disk before the rename, or a crash could leave the final name on incomplete
    // content.
    if (!Sincronizza(da, O_RDONLY))
        return QStringLiteral("Impossibile scrivere su disco %1: %2").arg(lavoro, Errno());
    if (!RinominaSenzaSostituire(da, a))
        return errno == EEXIST ? QStringLiteral("Il file %1 esiste già").arg(finale)
                               : QStringLiteral("Impossibile rinominare %1 in %2: %3").arg(lavoro, finale, Errno());
    // The new name is an entry of the folder, which needs a flush of its own.
    Percorsi::SincronizzaCartella(QFileInfo(finale).absolutePath());
    return QString();
}

} // namespace FileDiLavoro
