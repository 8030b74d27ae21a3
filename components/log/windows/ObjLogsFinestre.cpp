/*
 * Builds a log's windows on first request, gives back the same ones while they exist, and deletes
 * them on request.
 */
#include "components/log/ObjLogs.h"

#include "components/log/windows/CaricaLogInLista.h"
#include "components/log/windows/FinestraLog.h"
#include "components/log/windows/frmSplitterLog.h"
#include "components/log/windows/frmVisulizzaLog.h"

QWidget* ObjLogs::VisualizzaFinestraLog(bool MostraFinestra, bool FinestraSplitter)
{
    if (!LogAttivo())
        return nullptr;
    // A reference, so the assignment below fills the member itself. The QPointer clears when its
    // window is deleted, and the next call then builds a new one.
    QPointer<QObject>& caricata = FinestraSplitter ? m_finestraSplitter : m_finestraLog;
    if (auto* finestra = qobject_cast<FinestraLog*>(caricata)) {
        finestra->setVisible(MostraFinestra);
        return finestra;
    }
    FinestraLog* finestra = FinestraSplitter ? static_cast<FinestraLog*>(new frmSplitterLog())
                                             : static_cast<FinestraLog*>(new frmVisulizzaLog());
    caricata = finestra;
    finestra->setWindowTitle(Caption());
    finestra->setTag(m_fileLog);
    finestra->setMstrFileLog(m_fileLog);
    finestra->setMstrNomeApplicazione(m_nomeApplicazione);
    finestra->Osserva(*this);
    connect(finestra, &FinestraLog::Scaricata, this, &ObjLogs::Rilascia);
    // Runs after the file, name and filter are in place, since loading works on the window's
    // members.
    CaricaLogInLista(m_fileLog, m_nomeApplicazione, *finestra, finestra->Tutti());
    if (MostraFinestra)
        finestra->show();
    return finestra;
}

void ObjLogs::NascondiFinestraLog(bool FinestraSplitter)
{
    QPointer<QObject>& caricata = FinestraSplitter ? m_finestraSplitter : m_finestraLog;
    if (auto* finestra = qobject_cast<FinestraLog*>(caricata)) {
        finestra->hide();
        // Immediate deletion: the QPointer is already null on return, and the other window is
        // untouched.
        delete finestra;
    }
}
