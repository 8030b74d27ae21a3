#pragma once

#include <QString>
#include <QStringList>

// The fax file that a call sends: one multi-page TIFF, each page 1728 dots wide, CCITT G3 2-D coded, at the
// fax resolutions of its source page (204 across; 98 or 196 down).
namespace FileFax {

// Builds the file from the source page images (TIFF files, every page of each, in order), under a temporary
// name then renamed. False with the reason in errore when a source cannot be read or the file not written, and
// when there is no page at all.
bool Importa(const QString& fileFax, const QStringList& sorgenti, QString& errore);

} // namespace FileFax
