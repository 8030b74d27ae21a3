/*
 * Gives ObjRas its window, which is also the parent of the create and edit dialogs. finestra
 * reuses the loaded window or builds one, and only VisualizzaFinestraConnessione shows it.
 */
#include "components/dialup/ObjRas.h"

#include "components/dialup/VociDialup.h"
#include "components/dialup/windows/FDialup.h"

// The window, loaded hidden when there is none, with the state of the last reading.
FDialup* ObjRas::finestra()
{
    if (auto* caricata = qobject_cast<FDialup*>(m_finestra))
        return caricata;
    auto* finestra = new FDialup(m_impostazioni);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    // The signal connected below brings only later readings, so the last one is replayed here.
    if (!m_testoStato.isEmpty())
        finestra->MostraStato(m_testoStato, m_testoErrore);
    connect(this, &ObjRas::StatoConnessioneLetto, finestra, &FDialup::MostraStato);
    m_finestra = finestra;
    return finestra;
}

FDialup* ObjRas::VisualizzaFinestraConnessione()
{
    FDialup* caricata = finestra();
    caricata->show();
    return caricata;
}

bool ObjRas::CreateRasEntry()
{
    return VociDialup(m_impostazioni).Crea(finestra());
}

bool ObjRas::EditRasEntry(const QString& EntryRasName)
{
    return VociDialup(m_impostazioni).Modifica(finestra(), EntryRasName);
}
