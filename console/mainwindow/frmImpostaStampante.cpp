/*
 * Lets the operator pick a printer and a number of copies. The constructor fills the widgets from
 * the PrintControl, and only accept() writes them back, so Cancel leaves the control unchanged.
 */
#include "console/mainwindow/frmImpostaStampante.h"

#include "platform/widgets/CentraForm.h"
#include "platform/print/PrintControl.h"

#include <QDialogButtonBox>
#include <QFormLayout>

frmImpostaStampante::frmImpostaStampante(PrintControl& stampante, QWidget* parent)
    : QDialog(parent), cboStampanti(new QComboBox(this)), txtCopie(new QSpinBox(this)), m_stampante(stampante)
{
    setObjectName(QStringLiteral("frmImpostaStampante"));
    setWindowTitle(QStringLiteral("Imposta stampante"));
    cboStampanti->setObjectName(QStringLiteral("cboStampanti"));
    // Printers are numbered from 1, combo rows from 0: printer 3 stands in row 2, and accept()
    // adds the 1 again.
    for (int i = 1; i <= stampante.PrinterCount(); ++i)
        cboStampanti->addItem(stampante.PrinterName(i));
    // A name that is not in the list leaves the first row selected.
    cboStampanti->setCurrentText(stampante.DeviceName());
    txtCopie->setObjectName(QStringLiteral("txtCopie"));
    txtCopie->setRange(1, 999);
    txtCopie->setValue(qMax(1, stampante.Copies()));
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &frmImpostaStampante::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* disposizione = new QFormLayout(this);
    disposizione->addRow(QStringLiteral("Stampante:"), cboStampanti);
    disposizione->addRow(QStringLiteral("Copie:"), txtCopie);
    disposizione->addRow(pulsanti);
    CentraForm(this);
}

void frmImpostaStampante::accept()
{
    // With an empty list the index is -1: no printer is selected, but the copies are still
    // written.
    if (cboStampanti->currentIndex() >= 0)
        m_stampante.SelectPrinter(cboStampanti->currentIndex() + 1);
    m_stampante.setCopies(txtCopie->value());
    QDialog::accept();
}
