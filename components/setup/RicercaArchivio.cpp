/*
 * Finds the folder of the installation archive. LeggiPercorsoInstallazione reads the recorded
 * source folder, and its result is what Cerca expects; both report failure as an empty string.
 */
#include "components/setup/RicercaArchivio.h"

#include "platform/settings/cRegistry.h"

#include <QFileInfo>

namespace {

// The sub-folder "Immagini Documenti" of the folder when it holds the archive, else "".
QString SottoCartella(const QString& cartella)
{
    const QString sotto = cartella + QStringLiteral("/Immagini Documenti");
    if (!QFileInfo(sotto).isDir())
        return {};
    return QFileInfo(sotto + u'/' + QLatin1String(RicercaArchivio::NomeArchivio)).isFile() ? sotto : QString();
}

} // namespace

namespace RicercaArchivio {

QString LeggiPercorsoInstallazione()
{
    try {
        cRegistry chiave;
        if (!chiave.OpenKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Setup"),
                            cRegistry::HKEY_LOCAL_MACHINE, cRegistry::KEY_READ))
            return {};
        return chiave.GetStringValue(QStringLiteral("Velmora Installation Sources"), QString());
    } catch (...) {
        return {};
    }
}

QString Cerca(QString sorgente)
{
    // Without this, "/cdrom/Setup/" would give itself as parent instead of "/cdrom"; a lone "/" is
    // kept.
    if (sorgente.size() > 1 && sorgente.endsWith(u'/'))
        sorgente.chop(1);
    if (sorgente.isEmpty() || !QFileInfo(sorgente).isDir())
        return {};
    // An existing sub-folder settles the search: if it lacks the archive, the parent is not tried.
    if (QFileInfo(sorgente + QStringLiteral("/Immagini Documenti")).isDir())
        return SottoCartella(sorgente);
    // Position 0 or -1 means there is no parent to try below the root.
    const qsizetype barra = sorgente.lastIndexOf(u'/');
    return barra > 0 ? SottoCartella(sorgente.left(barra)) : QString();
}

} // namespace RicercaArchivio
