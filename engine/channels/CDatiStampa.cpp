#include "engine/channels/CDatiStampa.h"

#include "engine/document/ObjDocumento.h"

ObjDocumento* CDatiStampa::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CDatiStampa::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}
