#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// The console's questions and messages to the operator: message boxes by default; a test puts its own
// answers in their place. For unattended runs VELMORA_RISPOSTE lists the answers in order ("Ok,Sì,No,Annulla,
// Interrompi,Riprova,Ignora"); past its end a question gets Ok, else Annulla, else its first button. Each
// question and its answer is then written to stderr.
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
