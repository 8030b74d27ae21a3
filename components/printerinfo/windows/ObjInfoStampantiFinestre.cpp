/*
 * Creates the printer list window on request, fills it from the list and keeps it current through
 * the StampanteAggiornata signal.
 */
#include "components/printerinfo/ObjInfoStampanti.h"

#include "components/printerinfo/windows/frmInfoStampanti.h"

QWidget* ObjInfoStampanti::VisualizzaFinestraStampanti(bool MostraFinestra, bool FinestraSplitter)
{
    if (!FinestraSplitter)
        return nullptr;
    // A window that already exists is returned as it is, without a refill and without regard to
    // MostraFinestra.
    if (auto* caricata = qobject_cast<frmInfoStampanti*>(m_finestra))
        return caricata;
    auto* finestra = new frmInfoStampanti();
    // Each call moves the mark, so the last printer of the list ends up marked.
    for (const auto& stampante : *m_listaStampanti)
        finestra->AggiornaListaStampanti(*stampante);
    connect(this, &ObjInfoStampanti::StampanteAggiornata, finestra, &frmInfoStampanti::AggiornaListaStampanti);
    if (MostraFinestra)
        finestra->show();
    m_finestra = finestra;
    return finestra;
}

void ObjInfoStampanti::NascondiFinestraStampanti(bool FinestraSplitter)
{
    // Deleting the window also ends its signal connection; the next request builds a new one from
    // the current list.
    if (FinestraSplitter)
        delete m_finestra.data();
}
