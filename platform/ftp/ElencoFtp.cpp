#include "platform/ftp/ElencoFtp.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

QFileInfoList Voci(const QString& reale)
{
    const QFileInfo info(reale);
    if (info.isDir())
        return QDir(reale).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    if (info.isFile() && !info.isSymLink() && !info.fileName().startsWith(u'.'))
        return {info};
    return {};
}

QByteArray Riga(const QFileInfo& info)
{
    static const QLocale c = QLocale::c();
    const QDateTime quando = info.lastModified();
    const bool recente = quando.daysTo(QDateTime::currentDateTime()) < 180;
    const QString data = c.toString(quando, recente ? QStringLiteral("MMM dd hh:mm") : QStringLiteral("MMM dd  yyyy"));
    const QString riga = QStringLiteral("%1 1 ftp ftp %2 %3 %4\r\n")
                             .arg(info.isDir() ? QStringLiteral("drwxr-xr-x") : QStringLiteral("-rw-r--r--"))
                             .arg(info.isDir() ? 0 : info.size(), 12)
                             .arg(data, info.fileName());
    return riga.toUtf8();
}

} // namespace

namespace ElencoFtp {

QByteArray Lungo(const QString& reale)
{
    QByteArray testo;
    for (const QFileInfo& info : Voci(reale))
        testo += Riga(info);
    return testo;
}

QByteArray Nomi(const QString& reale, const QString& virtuale)
{
    QByteArray testo;
    const bool cartella = QFileInfo(reale).isDir();
    for (const QFileInfo& info : Voci(reale))
        testo += (cartella ? info.fileName() : virtuale).toUtf8() + "\r\n";
    return testo;
}

} // namespace ElencoFtp
