#pragma once

#include <QComboBox>
#include <QDialog>
#include <QSpinBox>

class PrintControl;

// The printer-selection dialog of the main window's print control: a printer of the print layer's list and
// the number of copies. OK selects them in the control.
class frmImpostaStampante : public QDialog {
    Q_OBJECT
public:
    explicit frmImpostaStampante(PrintControl& stampante, QWidget* parent = nullptr);

    void accept() override;

    QComboBox* cboStampanti;
    QSpinBox* txtCopie;

private:
    PrintControl& m_stampante;
};
