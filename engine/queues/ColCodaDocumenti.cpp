/*
 * Looks up, adds and removes documents of a queue by delegating to its collection, with removal
 * routed through the virtual RimuoviDocumento.
 */
#include "engine/queues/ColCodaDocumenti.h"

#include "engine/document/ObjDocumento.h"
#include "engine/queues/MotoreCode.h"

ObjDocumento* ColCodaDocumenti::ItemDocumento(const ChiaveDocumento& KeyDocumento) const
{
    return m_col.Trova(KeyDocumento, true).get();
}

bool ColCodaDocumenti::ExistsDocumento(const ChiaveDocumento& KeyDocumento) const
{
    return m_col.Trova(KeyDocumento, true) != nullptr;
}

bool ColCodaDocumenti::AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    return m_col.Aggiungi(OggettoDocumento);
}

bool ColCodaDocumenti::RemoveDocumento(const ChiaveDocumento& KeyDocumento)
{
    const std::shared_ptr<ObjDocumento> documento = m_col.Trova(KeyDocumento, true);
    return documento && RimuoviDocumento(documento);
}

void ColCodaDocumenti::RemoveAllDocument()
{
    // Takes the first document until none is left, through RimuoviDocumento so that a derived
    // queue's own clean-up runs; an override must really shrink m_col or this loop never ends.
    while (m_col.Conta() >= 1)
        RimuoviDocumento(m_col.PerPosizione(0));
}
