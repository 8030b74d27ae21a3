/*
 * Links the three print queues to the engine and resolves a document state to one of them.
 */
#include "engine/queues/ColListaStampe.h"

void ColListaStampe::setContainer_ObjVelmora(const std::weak_ptr<MotoreCode>& legame)
{
    Collega(legame, {&m_stampeEffettuate, &m_stampeInCoda, &m_stampeRespinte});
}

ColCodaDocumenti* ColListaStampe::CodaDiStato(enmStatoDocumento stato) const
{
    auto* questa = const_cast<ColListaStampe*>(this);
    // Prints have no queue for vlsdInUscita or vlsdInConferma: both give nullptr, and
    // AccettaDestinazione refuses them too.
    switch (stato) {
    case vlsdInCoda: return &questa->m_stampeInCoda;
    case vlsdElaborato: return &questa->m_stampeEffettuate;
    case vlsdRespinto: return &questa->m_stampeRespinte;
    default: return nullptr;
    }
}

bool ColListaStampe::AccettaDestinazione(enmStatoDocumento stato) const
{
    return stato == vlsdInCoda || stato == vlsdElaborato || stato == vlsdRespinto;
}
