#include "engine/formats/ObjFormatoPagina.h"

#include "engine/server/ObjVelmora.h"

ObjFormatoPagina::ObjFormatoPagina()
    : m_contatorePagina(std::make_shared<CContatorePagina>())
{
}

ObjVelmora* ObjFormatoPagina::Container_ObjVelmora() const
{
    return CContainer::Proprietario<ObjVelmora>(m_container);
}

void ObjFormatoPagina::setContainer_ObjVelmora(ObjVelmora* engine)
{
    m_container = engine ? engine->GetContainerSubObject() : nullptr;
}
