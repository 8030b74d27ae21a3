#pragma once

#include <QIcon>
#include <QString>

// The console's pictures, drawn at run time.
namespace Immagini {

// The status lights of the program's resources: 201 red, 202 green, 203 yellow (10 x 14 pixels).
QIcon Luce(int risorsa);
// A tool's picture: its initial on a colour of its own, square, of the size given.
QIcon Strumento(const QString& nome, int lato);
// The tray icon; the second frame is the animation's other half.
QIcon Tray(bool secondoFotogramma);

} // namespace Immagini
