#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ObjFaxModem;

// The modem's job for one call, as both the fax turn and the blocking fax send set it.
namespace PreparazioneFax {

// The fax file of a call: "FMJFileFax.fmf" in the engine's temporary folder.
QString FileFax(const QString& percorsoApplicazione);

// The number to dial (line-access code first) and the class; the fax file built anew from the page images,
// after a stale one is deleted; then the file, the init and the reset strings.
void Prepara(ObjFaxModem& modem, const QString& numeroComposto, qint32 classe, const QStringList& immagini,
             const QString& percorsoApplicazione, const QString& deviceInit, const QString& deviceReset);

} // namespace PreparazioneFax
