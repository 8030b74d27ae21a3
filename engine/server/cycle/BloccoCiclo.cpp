/*
 * Marks the engine busy for the life of an object, by paired flag changes in constructor and
 * destructor, each followed by the state event.
 */
#include "engine/server/cycle/BloccoCiclo.h"

#include "common/ErrorReport.h"
#include "engine/document/MotoreDocumenti.h"

BloccoCiclo::BloccoCiclo(MotoreDocumenti& motore) : m_motore(motore)
{
    m_motore.setServerOccupato(true);
    m_motore.setServerOccupatoInterno(true);
    m_motore.GeneraObjVelmoraStatoServer();
}

BloccoCiclo::~BloccoCiclo()
{
    // Cleared before the event is raised, so its handlers see the engine free, and a handler that
    // throws cannot leave it marked busy.
    m_motore.setServerOccupato(false);
    m_motore.setServerOccupatoInterno(false);
    // A handler that throws must not end the process while another error unwinds the block.
    try {
        m_motore.GeneraObjVelmoraStatoServer();
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), QStringLiteral("TimerServer_TimerEvent"), errore);
    } catch (...) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), QStringLiteral("TimerServer_TimerEvent"),
                             QStringLiteral("errore sconosciuto"));
    }
}
