#pragma once

#include <QByteArray>
#include <QImage>

// Windows bitmap files (BITMAPINFOHEADER, rows bottom-up, each row padded to a multiple of 4 bytes).
namespace ScrittoreBmp {

// bitsPerPixel 1: palette black then white, bit 1 white, padding bits 0; 4 or 8: a full palette of 16 or 256
// colours; anything else is written with 24 bits. Pixels per metre from the resolution in dots per inch;
// colours used and important colours are 0.
QByteArray Scrivi(const QImage& immagine, int bitsPerPixel, double dpiX, double dpiY);

// The row length in bytes: the value rounded up to a multiple of 4.
qint32 ScanAlign(qint32 byte);

} // namespace ScrittoreBmp
