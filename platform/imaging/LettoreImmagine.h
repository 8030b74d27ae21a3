#pragma once

#include <QImage>
#include <QString>

// Reads the first page of a picture file (any format Qt's readers know: BMP, TIFF with every compression,
// JPEG, PNG, GIF ...) as a drawing surface.
struct ImmagineCaricata {
    QImage superficie;   // Grayscale8 holding only 0 and 255 for 1-bit pictures, RGB32 for the others
    int bitsPerPixel = 0;
    int dpiX = 0;
    int dpiY = 0;
};

namespace LettoreImmagine {

// Throws VelmoraError: 53 the file is missing, 75 it cannot be read, 321 it is not a readable picture.
ImmagineCaricata Carica(const QString& percorso);

// The colour depth a picture of this format has.
int BitsDi(const QImage& immagine);

// The surface of a picture at the given depth (1: Grayscale8 of 0 and 255, else RGB32), transparency over white.
QImage Superficie(const QImage& immagine, int bitsPerPixel);

} // namespace LettoreImmagine
