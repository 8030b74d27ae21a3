/*
 * Ties the settings to the engine's container; a null engine unties them.
 */
#include "engine/server/CProprietaNotifica.h"

#include "engine/server/ObjVelmora.h"

void CProprietaNotifica::setContainer_ObjVelmora(ObjVelmora* engine)
{
    m_container = engine ? engine->GetContainerSubObject() : nullptr;
}
