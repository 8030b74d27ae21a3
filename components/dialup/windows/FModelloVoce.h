#pragma once

#include "platform/dialup/DatiVoce.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

// The dialog of our entry template: name, device, speed and phone number. OK keeps the dialog open, with the
// reason shown, until the data can be written.
class FModelloVoce : public QDialog {
    Q_OBJECT
public:
    FModelloVoce(QWidget* proprietario, const DatiVoce& dati, bool nuova);

    // Shows the dialog modally; the data when the operator confirmed them, else nothing.
    static std::optional<DatiVoce> Chiedi(QWidget* proprietario, const DatiVoce& dati, bool nuova);

    DatiVoce Dati() const;

private:
    void conferma();

    QLineEdit* m_nome;
    QLineEdit* m_dispositivo;
    QLineEdit* m_velocita;
    QLineEdit* m_numero;
    QLabel* m_motivo;
};
