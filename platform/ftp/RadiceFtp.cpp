#include "platform/ftp/RadiceFtp.h"

#include "common/Percorsi.h"

#include <QStringList>
#include <algorithm>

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
    const auto reale = cartella.isEmpty() ? Percorsi::Unisci(root, QStringLiteral(".")) : Percorsi::Unisci(root, cartella);
    if (!reale)
        return std::nullopt;
    return nome.isEmpty() ? *reale : *reale + u'/' + nome;
}

} // namespace RadiceFtp
