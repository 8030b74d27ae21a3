/*
 * Loads the modem component with what one fax call needs, leaving no fax file of an earlier call
 * to be mixed in.
 */
#include "engine/channels/PreparazioneFax.h"

#include "components/faxmodem/ObjFaxModem.h"

#include <QFile>
#include <QFileInfo>

namespace PreparazioneFax {

QString FileFax(const QString& percorsoApplicazione)
{
    return percorsoApplicazione + QStringLiteral("/TmpVelSrv/FMJFileFax.fmf");
}

void Prepara(ObjFaxModem& modem, const QString& numeroComposto, qint32 classe, const QStringList& immagini,
             const QString& percorsoApplicazione, const QString& deviceInit, const QString& deviceReset)
{
    modem.setFaxNumber(numeroComposto);
    modem.setDeviceClass(classe);
    QString file = FileFax(percorsoApplicazione);
    // a file left by an earlier call goes first, also when read-only
    const QFileInfo vecchio(file);
    // Only a real file gets write permission, because on a link the change would hit its target.
    if (vecchio.exists() && !vecchio.isSymLink())
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    // exists() is false for a link whose target is gone, so the link is tested as well.
    if (vecchio.exists() || vecchio.isSymLink())
        QFile::remove(file);
    QString sorgenti = immagini.join(QLatin1Char('+'));
    modem.ImportFiles(file, sorgenti);
    modem.setFaxFiles(file);
    modem.setDeviceInit(deviceInit);
    modem.setDeviceReset(deviceReset);
}

} // namespace PreparazioneFax
