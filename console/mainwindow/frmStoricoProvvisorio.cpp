#include "console/mainwindow/frmStoricoProvvisorio.h"

#include "console/startup/FinestreComuni.h"
#include "platform/widgets/CentraForm.h"

#include <QLabel>
#include "console/mainwindow/EtichettaAvviso.h"

#include <QVBoxLayout>

frmStoricoProvvisorio::frmStoricoProvvisorio(const QString& nomeForm, const QString& caption, QAction* strumento)
    : m_strumento(strumento)
{
    setObjectName(nomeForm);
    setWindowTitle(caption);
    // Closing then deletes the window, which is what makes the destructor run and clear the mark.
    setAttribute(Qt::WA_DeleteOnClose);
    PausaServer();
    auto* avviso = EtichettaAvviso(QStringLiteral("Lo storico dei documenti non è ancora disponibile in questa versione di "
                                   "Velmora."), this);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(avviso);
    resize(480, 200);
    CentraForm(this);
}

frmStoricoProvvisorio::~frmStoricoProvvisorio()
{
    // The QPointer is null if the action was destroyed first.
    if (m_strumento)
        m_strumento->setChecked(false);
}
