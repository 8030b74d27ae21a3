#include "engine/queues/CDatiNotifica.h"

#include "engine/document/ObjDocumento.h"

ObjDocumento* CDatiNotifica::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CDatiNotifica::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}
