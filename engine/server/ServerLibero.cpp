/*
 * Clears the engine's busy flag for a scope, then restores the value found on entry.
 */
#include "engine/server/ServerLibero.h"

#include "engine/server/ObjVelmora.h"

ServerLibero::ServerLibero(ObjVelmora& engine) : m_engine(engine), m_occupato(engine.ServerOccupato())
{
    m_engine.setServerOccupato(false);
}

ServerLibero::~ServerLibero()
{
    m_engine.setServerOccupato(m_occupato);
}
