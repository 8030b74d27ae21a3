/*
 * Starts the Dislego tool: the worker is built after the application object and before the window
 * that refers to it, so it outlives the window.
 */
#include "tools/dislego/frmUnregister.h"
#include "tools/dislego/objDislego.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dislego"));
    objDislego lavoro;
    frmUnregister finestra(lavoro);
    finestra.show();
    return QApplication::exec();
}
