#include "console/startup/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Rizazo Orbalis"));
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    if (!Main({QApplication::arguments().mid(1), {}, {}, {}}))
        return 0;
    return QApplication::exec();
}
