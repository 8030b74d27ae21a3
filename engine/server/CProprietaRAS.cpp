#include "engine/server/CProprietaRAS.h"

#include "engine/server/ObjVelmora.h"

void CProprietaRAS::setContainer_ObjVelmora(ObjVelmora* engine)
{
    m_container = engine ? engine->GetContainerSubObject() : nullptr;
}
