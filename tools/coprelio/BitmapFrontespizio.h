#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The preview bitmap "TmpFrontespizio.bmp": 786 x 1100, one bit, colour 0 white and colour 1 black, 3780 pixels
// per metre, 110062 bytes, the page upright.
namespace BitmapFrontespizio {

constexpr qint64 Dimensione = 110062;

// The text's first page over the background (cut at 786 x 1100; a background that cannot be loaded leaves the
// page white), combined by exclusive-or, written to file under a temporary name then renamed. VelmoraError 75
// when the file cannot be written.
void Crea(const QString& fileSfondo, const QTextDocument& testo, const QString& file);

} // namespace BitmapFrontespizio
