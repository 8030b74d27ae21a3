/*
 * Stores values in an INI file through QSettings and looks after the file's existence and
 * permissions with POSIX calls. The object holds only the path and the shared flag, so each call
 * looks at the disk afresh. Scrivi goes through Crea first, while Leggi creates nothing and treats
 * a missing file like a missing value.
 */
#include "platform/settings/FileChiave.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileChiave::FileChiave(QString percorso, bool condivisa) : m_percorso(std::move(percorso)), m_condivisa(condivisa)
{
}

bool FileChiave::Esiste() const
{
    // A folder at this path does not count as existing.
    return QFileInfo(m_percorso).isFile();
}

bool FileChiave::Accessibile() const
{
    const QByteArray nativo = QFile::encodeName(m_percorso);
    const QByteArray cartella = QFile::encodeName(QFileInfo(m_percorso).absolutePath());
    // QSettings replaces the file through a new one beside it: the folder must be writable too
    return Esiste() && ::access(nativo.constData(), R_OK | W_OK) == 0
           && ::access(cartella.constData(), W_OK | X_OK) == 0;
}

bool FileChiave::Leggibile() const
{
    return Esiste() && ::access(QFile::encodeName(m_percorso).constData(), R_OK) == 0;
}

bool FileChiave::Crea() const
{
    if (Esiste())
        return Accessibile();
    const QString cartella = QFileInfo(m_percorso).absolutePath();
    // The umask applies to the folders made by mkpath as well: 0700, or 0770 when shared. It also
    // keeps the group bits of 0660, which a mask of 0022 would cut to 0640. It belongs to the
    // whole process, so it is put back before any return.
    const mode_t mascheraPrima = ::umask(m_condivisa ? 0007 : 0077);
    const bool cartellaFatta = QDir().mkpath(cartella);
    int fd = -1;
    // O_EXCL makes the call fail if something has appeared at the path since the check, so a file
    // made by others is not opened here.
    if (cartellaFatta)
        fd = ::open(QFile::encodeName(m_percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    m_condivisa ? 0660 : 0600);
    ::umask(mascheraPrima);
    if (fd < 0)
        return false;
    ::close(fd);
    return Accessibile();
}

std::optional<ValoreRegistro::Valore> FileChiave::Leggi(const QString& nome) const
{
    if (!Esiste())
        return std::nullopt;
    const QSettings file(m_percorso, QSettings::IniFormat);
    const QVariant valore = file.value(nome);
    if (!valore.isValid())
        return std::nullopt;
    return ValoreRegistro::Leggi(valore.toString());
}

bool FileChiave::Scrivi(const std::vector<std::pair<QString, ValoreRegistro::Valore>>& valori) const
{
    if (!Crea())
        return false;
    QSettings file(m_percorso, QSettings::IniFormat);
    for (const auto& [nome, valore] : valori)
        file.setValue(nome, ValoreRegistro::Scrivi(valore));
    // setValue reports no failure, so the values are written out now and the status is read only
    // afterwards.
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
    // the new file takes the mode of the one it replaces; made sure of, as the file holds protected passwords
    return ::chmod(QFile::encodeName(m_percorso).constData(), m_condivisa ? 0660 : 0600) == 0;
}
