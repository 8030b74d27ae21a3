#include "console/enginelink/NotificatoreFinestre.h"

#include <QMessageBox>

void NotificatoreFinestre::Messaggio(const QString& testo, Stile stile, const QString& titolo)
{
    QMessageBox box(stile == Critico ? QMessageBox::Critical
                    : stile == Esclamativo ? QMessageBox::Warning
                                            : QMessageBox::Information,
                    titolo, QString(), QMessageBox::Ok);
    // Texts carry document values: never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(testo);
    box.exec();
}
