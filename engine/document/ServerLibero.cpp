/*
 * Puts the saved flag back when the scope ends, also through an exception, so windows can nest.
 */
#include "engine/document/ServerLibero.h"

#include "engine/document/MotoreDocumenti.h"

ServerLibero::ServerLibero(MotoreDocumenti& engine) : m_engine(engine), m_occupato(engine.ServerOccupato())
{
    m_engine.setServerOccupato(false);
}

ServerLibero::~ServerLibero()
{
    m_engine.setServerOccupato(m_occupato);
}
