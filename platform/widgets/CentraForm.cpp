/*
 * Puts a window's frame in the middle of the primary screen; a window larger than the screen gets
 * negative coordinates.
 */
#include "platform/widgets/CentraForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentraForm(QWidget* Finestra)
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!Finestra || !schermo)
        return;
    const QSize area = schermo->size();
    const QSize finestra = Finestra->frameGeometry().size();
    Finestra->move((area.width() - finestra.width()) / 2, (area.height() - finestra.height()) / 2);
}
