/*
 * Writes the object's text to the engine log once; the flag is set before the log call, so a
 * nested call stays silent.
 */
#include "engine/server/cycle/AvvisoSostituto.h"

#include "engine/server/ObjVelmora.h"

void AvvisoSostituto::Avvisa(ObjVelmora& engine)
{
    if (m_avvisato)
        return;
    m_avvisato = true;
    engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> ") + m_testo, lgmAvviso);
}
