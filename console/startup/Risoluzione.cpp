/*
 * Compares the primary screen with a set of limits, and answers a request to change the mode with
 * a log line only. The comparison stands apart from the screen so that it can be tested with plain
 * numbers.
 */
#include "console/startup/Risoluzione.h"

#include "console/startup/GestioneErrori.h"

#include <QGuiApplication>
#include <QScreen>

bool SuperaRisoluzione(QSize schermo, int bitsPerPixel, float sngWidth, float sngHeight, qint16 intBitsPerPel)
{
    return float(schermo.width()) > sngWidth || float(schermo.height()) > sngHeight || bitsPerPixel > intBitsPerPel;
}

bool ControllaRisoluzione(float sngWidth, float sngHeight, qint16 intBitsPerPel)
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    // Without a screen there is nothing to lower, so the caller asks no question.
    if (!schermo)
        return false;
    // size() is in device-independent pixels: 960x540 at a ratio of 2 is really 1920x1080.
    const QSize pixel = schermo->size() * schermo->devicePixelRatio();
    return SuperaRisoluzione(pixel, schermo->depth(), sngWidth, sngHeight, intBitsPerPel);
}

void CambiaRisoluzione(float sngWidth, float sngHeight, qint16 intBitsPerPel)
{
    GestioneErrori::Segnala(QStringLiteral("DichiarazioniAPI"), QStringLiteral("CambiaRisoluzione"),
                            QStringLiteral("Cambio della modalità video a %1x%2 a %3 bit non disponibile: "
                                           "risoluzione invariata")
                                .arg(double(sngWidth))
                                .arg(double(sngHeight))
                                .arg(intBitsPerPel));
}
