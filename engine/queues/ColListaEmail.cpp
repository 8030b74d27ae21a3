/*
 * Links the six e-mail queues to the engine and resolves a document state to the queue that holds
 * it.
 */
#include "engine/queues/ColListaEmail.h"


void ColListaEmail::setContainer_ObjVelmora(const std::weak_ptr<MotoreCode>& legame)
{
    // The PDF queue is linked as well, so that every queue reaches the engine.
    Collega(legame, {&m_emailInviate, &m_emailInCoda, &m_emailRespinte, &m_emailInUscita, &m_emailInTrasm, &m_emailInAttesaPdf});
}

ColCodaDocumenti* ColListaEmail::CodaDiStato(enmStatoDocumento stato) const
{
    auto* questa = const_cast<ColListaEmail*>(this);
    // Only four of the six queues stand for a state. The sending and PDF queues are never returned
    // here, and a state without a case gives nullptr.
    switch (stato) {
    case vlsdInCoda: return &questa->m_emailInCoda;
    case vlsdInUscita: return &questa->m_emailInUscita;
    case vlsdElaborato: return &questa->m_emailInviate;
    case vlsdRespinto: return &questa->m_emailRespinte;
    default: return nullptr;
    }
}

bool ColListaEmail::AccettaDestinazione(enmStatoDocumento stato) const
{
    // The same four states as CodaDiStato: one accepted here without a queue there would resolve
    // to nullptr.
    return stato == vlsdInCoda || stato == vlsdElaborato || stato == vlsdRespinto || stato == vlsdInUscita;
}
