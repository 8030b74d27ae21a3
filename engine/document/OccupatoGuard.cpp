/*
 * Marks the engine busy for the length of a scope and reports the change to its listeners. Rifiuta
 * is the test to make first; the constructor then sets the flags and the destructor undoes them.
 */
#include "engine/document/OccupatoGuard.h"

#include "common/ErrorReport.h"
#include "engine/document/MotoreDocumenti.h"

bool OccupatoGuard::Rifiuta(MotoreDocumenti& engine, const QString& routine)
{
    if (!engine.ServerOccupato())
        return false;
    engine.EventoLog(routine + QStringLiteral("> Server occupato"), lgmAvviso);
    return true;
}

OccupatoGuard::OccupatoGuard(MotoreDocumenti& engine, QString routine) : m_engine(engine), m_routine(std::move(routine))
{
    if (!m_routine.isEmpty())
        m_engine.EventoLog(m_routine + QStringLiteral("> Entra"), lgmInformazione);
    // Read before it is set below: it tells the outermost guard, which raises the state event,
    // from a nested one.
    m_internoPrima = m_engine.ServerOccupatoInterno();
    m_engine.setServerOccupato(true);
    if (!m_internoPrima) {
        m_engine.setServerOccupatoInterno(true);
        m_engine.GeneraObjVelmoraStatoServer();
    }
}

OccupatoGuard::~OccupatoGuard()
{
    // Both flags are put back before the event. ServerOccupato is cleared rather than restored, so
    // a nested guard leaves it off.
    m_engine.setServerOccupatoInterno(m_internoPrima);
    m_engine.setServerOccupato(false);
    // A handler that throws must not end the process while another error unwinds the routine.
    try {
        if (!m_engine.ServerOccupatoInterno())
            m_engine.GeneraObjVelmoraStatoServer();
        if (!m_routine.isEmpty())
            m_engine.EventoLog(m_routine + QStringLiteral("> Esce"), lgmInformazione);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), m_routine, errore);
    } catch (...) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), m_routine, QStringLiteral("errore sconosciuto"));
    }
}
