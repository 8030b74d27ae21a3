#include "console/enginelink/NotificatoreFinestre.h"

#include "console/startup/Operatore.h"

void NotificatoreFinestre::Messaggio(const QString& testo, Stile stile, const QString& titolo)
{
    // the console's one way to the operator: an unattended run and a test answer it too
    const QMessageBox::Icon icona = stile == Critico       ? QMessageBox::Critical
                                    : stile == Esclamativo ? QMessageBox::Warning
                                                           : QMessageBox::Information;
    Operatore::Chiedi({titolo, testo, icona, QMessageBox::Ok});
}
