/*
 * Links the five fax queues to the engine, resolves a state to its queue and reports a removed fax
 * in the summary file.
 */
#include "engine/queues/ColListaFax.h"

#include "engine/document/ObjDocumento.h"

void ColListaFax::setContainer_ObjVelmora(const std::weak_ptr<MotoreCode>& legame)
{
    Collega(legame, {&m_faxInviati, &m_faxInCoda, &m_faxRespinti, &m_faxInTrasm, &m_faxInConferma});
}

ColCodaDocumenti* ColListaFax::CodaDiStato(enmStatoDocumento stato) const
{
    auto* questa = const_cast<ColListaFax*>(this);
    // The batch in transmission has no case: the summary finds its faxes by id instead.
    switch (stato) {
    case vlsdInCoda: return &questa->m_faxInCoda;
    case vlsdInConferma: return &questa->m_faxInConferma;
    case vlsdElaborato: return &questa->m_faxInviati;
    case vlsdRespinto: return &questa->m_faxRespinti;
    default: return nullptr;
    }
}

bool ColListaFax::AccettaDestinazione(enmStatoDocumento stato) const
{
    return stato == vlsdInCoda || stato == vlsdElaborato || stato == vlsdRespinto || stato == vlsdInConferma;
}

void ColListaFax::DocumentoRimosso(const std::shared_ptr<ObjDocumento>& documento)
{
    // The pointer must not be null: null selects the other mode, a line for each marked fax.
    CreaFileDiRiepilogo(documento.get());
}
