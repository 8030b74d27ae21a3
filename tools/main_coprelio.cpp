/*
 * Starts the Coprelio tool: shows its one window and runs the event loop.
 */
#include "tools/coprelio/frmFrontespizio.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Coprelio"));
    frmFrontespizio finestra;
    finestra.show();
    return QApplication::exec();
}
