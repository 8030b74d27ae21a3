/*
 * Starts the Pagistra editor: InstallaFinestre runs before the start-up object is built, and the
 * event loop is entered only if Main succeeds.
 */
#include "tools/pagistra/Avvio.h"

#include "engine/server/MotoreEditorFormati.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagistra"));
    QApplication::setOrganizationName(QStringLiteral("Rizazo Orbalis"));
    MotoreEditorFormati::InstallaFinestre();
    Avvio avvio;
    if (!avvio.Main())
        return 1;
    return QApplication::exec();
}
