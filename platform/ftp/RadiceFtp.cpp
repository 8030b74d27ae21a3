#include "platform/ftp/RadiceFtp.h"

#include "common/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>

#include <sys/stat.h>

namespace {

// The root itself as Percorsi::Unisci gives it. A root that the system reaches (one stat, in place of a walk
// of its every folder) has no dangling or looping link on its way, and then Unisci gives it as written.
std::optional<QString> Root(const QString& root)
{
    struct stat info {};
    if (QDir::isAbsolutePath(root) && !root.contains(QLatin1String("..")) &&
        ::stat(QFile::encodeName(root).constData(), &info) == 0)
        return QDir::cleanPath(root);
    return Percorsi::Unisci(root, QStringLiteral("."));
}

} // namespace

namespace RadiceFtp {

std::optional<QString> Virtuale(const QString& corrente, const QString& argomento)
{
    if (std::any_of(argomento.begin(), argomento.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return std::nullopt;
    QString percorso = argomento;
    percorso.replace(u'\\', u'/');
    if (!percorso.startsWith(u'/'))
        percorso = corrente + u'/' + percorso;
    QStringList parti;
    for (const QString& parte : percorso.split(u'/', Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..")) {
            if (!parti.isEmpty())
                parti.removeLast();
            continue;
        }
        parti << parte;
    }
    return u'/' + parti.join(u'/');
}

std::optional<QString> Reale(const QString& root, const QString& virtuale)
{
    const qsizetype ultimo = virtuale.lastIndexOf(u'/');
    const QString cartella = virtuale.mid(1, std::max<qsizetype>(ultimo - 1, 0));
    const QString nome = virtuale.mid(ultimo + 1);
    const auto reale = cartella.isEmpty() ? Root(root) : Percorsi::Unisci(root, cartella);
    if (!reale)
        return std::nullopt;
    return nome.isEmpty() ? *reale : *reale + u'/' + nome;
}

} // namespace RadiceFtp
