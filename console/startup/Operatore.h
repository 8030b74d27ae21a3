#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// The console's questions and messages to the operator: message boxes by default; a test puts its own
// answers in their place.
namespace Operatore {

struct Domanda {
    QString titolo;
    QString testo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QMessageBox::StandardButtons pulsanti = QMessageBox::Ok;
};

using Risponditore = std::function<QMessageBox::StandardButton(const Domanda&)>;

// An empty answerer brings the message boxes back.
void setRisponditore(Risponditore risponditore);
QMessageBox::StandardButton Chiedi(const Domanda& domanda);

} // namespace Operatore
