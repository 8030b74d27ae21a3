#include "engine/server/cycle/BloccoCiclo.h"

#include "common/ErrorReport.h"
#include "engine/server/ObjVelmora.h"

BloccoCiclo::BloccoCiclo(ObjVelmora& engine) : m_engine(engine)
{
    m_engine.setServerOccupato(true);
    m_engine.setServerOccupatoInterno(true);
    m_engine.GeneraObjVelmoraStatoServer();
}

BloccoCiclo::~BloccoCiclo()
{
    m_engine.setServerOccupato(false);
    m_engine.setServerOccupatoInterno(false);
    // A handler that throws must not end the process while another error unwinds the block.
    try {
        m_engine.GeneraObjVelmoraStatoServer();
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), QStringLiteral("TimerServer_TimerEvent"), errore);
    } catch (...) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), QStringLiteral("TimerServer_TimerEvent"),
                             QStringLiteral("errore sconosciuto"));
    }
}
