#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Rizazo Orbalis"));
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // the window may be in the tray while dialogs come and go: the console ends when its main window does
    QApplication::setQuitOnLastWindowClosed(false);
    if (!Main({QApplication::arguments().mid(1), {}, {}, {}}))
        return 0;
    QObject::connect(frmPrincipale::Istanza(), &QObject::destroyed, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
