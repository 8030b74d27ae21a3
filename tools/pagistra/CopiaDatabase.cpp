/*
 * Makes a copy of an open database in two steps: CopiaCompatta has SQLite write it under the
 * temporary name, then Sostituisci flushes it and renames it into place. Both return the error
 * text, empty on success, and remove the temporary file when they fail.
 */
#include "tools/pagistra/CopiaDatabase.h"

#include "common/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace CopiaDatabase {

QString NomeTemporaneo(const QString& destinazione)
{
    const QFileInfo info(destinazione);
    // The same folder means the same file system, which rename needs to replace the file in one
    // step.
    return info.absolutePath() + QStringLiteral("/~") + info.fileName();
}

QString Sostituisci(const QString& temporaneo, const QString& destinazione)
{
    const QByteArray nome = QFile::encodeName(temporaneo);
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Flushed before the rename, so that the final name cannot reach the disk ahead of the
    // contents.
    const bool scritto = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!scritto || std::rename(nome.constData(), QFile::encodeName(destinazione).constData()) != 0) {
        QFile::remove(temporaneo);
        return QStringLiteral("Impossibile scrivere '") + destinazione + QLatin1Char('\'');
    }
    Percorsi::SincronizzaCartella(QFileInfo(destinazione).absolutePath());
    return QString();
}

QString CopiaCompatta(const QSqlDatabase& sorgente, const QString& destinazione)
{
    // Refused before the copy is made, since a file cannot be renamed over a folder.
    if (QFileInfo(destinazione).isDir())
        return QStringLiteral("'") + destinazione + QStringLiteral("' è una cartella");
    const QString temporaneo = NomeTemporaneo(destinazione);
    // A leftover of an earlier failed copy is ours; VACUUM INTO wants no file there.
    QFile::remove(temporaneo);
    QSqlQuery query(sorgente);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(temporaneo);
    if (!query.exec()) {
        const QString errore = query.lastError().text();
        QFile::remove(temporaneo);
        return errore;
    }
    return Sostituisci(temporaneo, destinazione);
}

} // namespace CopiaDatabase
