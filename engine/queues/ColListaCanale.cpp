/*
 * Keeps the master collection and the state queues in step. Additions and removals go through the
 * master first and then the queue that CodaDiStato gives for the document's state; a move changes
 * only the queues and the state. That state is the sole record of which queue holds a document, so
 * it may be overwritten only after the document has left its old queue.
 */
#include "engine/queues/ColListaCanale.h"

#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColCodaDocumenti.h"
#include "engine/queues/MotoreCode.h"

ObjDocumento* ColListaCanale::ItemDocumento(const ChiaveDocumento& KeyDocumento) const
{
    return m_col.Trova(KeyDocumento, true).get();
}

bool ColListaCanale::ExistsDocumento(const ChiaveDocumento& KeyDocumento) const
{
    return m_col.Trova(KeyDocumento, true) != nullptr;
}

void ColListaCanale::DocumentoRimosso(const std::shared_ptr<ObjDocumento>&)
{
}

void ColListaCanale::Collega(const std::weak_ptr<MotoreCode>& legame, std::initializer_list<ColCodaDocumenti*> code)
{
    // The list takes the link even when it has expired; Motore() then gives null.
    m_motore = legame;
    if (!legame.lock())
        return;   // the queues keep theirs
    for (ColCodaDocumenti* coda : code)
        coda->setLegame(legame);
}

bool ColListaCanale::AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    if (!m_col.Aggiungi(OggettoDocumento))
        return false;
    ColCodaDocumenti* coda = CodaDiStato(OggettoDocumento->StatoDocumento());
    if (!coda)
        return false;
    coda->AddDocumento(OggettoDocumento);
    return true;
}

bool ColListaCanale::RemoveDocumento(const ChiaveDocumento& KeyDocumento)
{
    const std::shared_ptr<ObjDocumento> documento = m_col.Trova(KeyDocumento, true);
    return documento && RimuoviDocumento(documento);
}

// Works on the object and not on a key, because an id made of digits would be taken as a position
// in the queue.
bool ColListaCanale::RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento)
{
    if (!m_col.Rimuovi(documento))
        return false;
    if (ColCodaDocumenti* coda = CodaDiStato(documento->StatoDocumento()))
        coda->RimuoviDocumento(documento);
    DocumentoRimosso(documento);
    return true;
}

void ColListaCanale::RemoveAllDocument()
{
    // RimuoviDocumento changes m_col, which would upset a loop running over it, so the loop runs
    // over a copy.
    const CollezioneDocumenti::Documenti copia(m_col.begin(), m_col.end());
    for (const auto& documento : copia)
        RimuoviDocumento(documento);
}

bool ColListaCanale::SpostaIn(enmStatoDocumento CodaDocumento, const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    ColCodaDocumenti* destinazione = CodaDiStato(CodaDocumento);
    // Refusals come before any change, so the document stays where it was.
    if (!AccettaDestinazione(CodaDocumento) || !destinazione)
        return false;
    // The old queue is found through the present state, so this must precede setStatoDocumento.
    if (ColCodaDocumenti* attuale = CodaDiStato(OggettoDocumento->StatoDocumento()))
        attuale->RimuoviDocumento(OggettoDocumento);
    OggettoDocumento->setStatoDocumento(CodaDocumento);
    const bool aggiunto = destinazione->AddDocumento(OggettoDocumento);
    // The result of the addition counts only for a queue whose Consegna() is true; for the others
    // the move reports success.
    return destinazione->Consegna() ? aggiunto : true;
}
