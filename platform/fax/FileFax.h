#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The fax file that a call sends: one multi-page G3 TIFF, each page 1728 dots wide at the fax resolutions of its
// source page (204 across; 98 or 196 down). A source page already G3 at that width keeps its coded strips;
// any other bilevel page is decoded and coded 2-D.
namespace FileFax {

// Builds the file from the source page images (TIFF files, every page of each, in order), under a temporary
// name then renamed. False with the reason in errore when a source cannot be read or the file not written, and
// when there is no page at all. A call reads the file's pages as StreamFax.
bool Importa(const QString& fileFax, const QStringList& sorgenti, QString& errore);

} // namespace FileFax
