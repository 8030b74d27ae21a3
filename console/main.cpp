#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/server/ObjVelmora.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

// The console, as far as it goes for now: the engine started on the data folder, its log shown until the
// window closes, then the engine stopped.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Rizazo Orbalis"));
    QApplication::setApplicationName(QStringLiteral("Velmora"));

    const QString cartella = Percorsi::CartellaDati();
    QDir().mkpath(cartella);

    ObjVelmora motore;
    try {
        motore.InizializzaServer(cartella, QString(), false);
    } catch (const VelmoraError& errore) {
        QMessageBox::critical(nullptr, QStringLiteral("Velmora"),
                              QStringLiteral("Impossibile avviare il server: %1").arg(errore.Description()));
        return 1;
    }
    QWidget* log = motore.VisualizzaLog(true, false);
    if (!log) {
        motore.TerminaServer();
        return 1;
    }
    log->setAttribute(Qt::WA_QuitOnClose, true);

    const int esito = QApplication::exec();
    motore.TerminaServer();
    return esito;
}
