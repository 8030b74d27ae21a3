/*
 * Builds a modal dialog that shows a notice above OK and Cancel; both buttons simply end the
 * dialog with their result code, and no setting is read or written on either path.
 */
#include "console/mainwindow/frmOpzioniProvvisorio.h"

#include "platform/widgets/CentraForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include "console/mainwindow/EtichettaAvviso.h"

#include <QVBoxLayout>

frmOpzioniProvvisorio::frmOpzioniProvvisorio(QWidget* parent) : QDialog(parent)
{
    // The object name differs from the class name, so a lookup by name must use frmOpzioni.
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni"));
    setModal(true);
    auto* avviso = EtichettaAvviso(QStringLiteral("Il pannello delle opzioni non è ancora disponibile in questa versione di "
                                   "Velmora: nessuna impostazione viene modificata."), this);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(avviso);
    disposizione->addWidget(pulsanti);
    CentraForm(this);
}
