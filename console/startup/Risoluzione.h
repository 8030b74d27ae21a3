#pragma once

#include <QSize>
#include <QtGlobal>

// The display mode of the primary screen. Qt (and Wayland) offer no mode switch: the check is real, the
// switch changes nothing and logs so.
bool ControllaRisoluzione(float sngWidth, float sngHeight, qint16 intBitsPerPel);
void CambiaRisoluzione(float sngWidth, float sngHeight, qint16 intBitsPerPel);

// True when the screen is wider, taller or deeper than the limits.
bool SuperaRisoluzione(QSize schermo, int bitsPerPixel, float sngWidth, float sngHeight, qint16 intBitsPerPel);
