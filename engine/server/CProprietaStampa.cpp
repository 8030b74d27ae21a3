/*
 * Keeps print settings and reports a suspended print service to the engine, which is reached
 * through the container. Without an engine the settings still change, but no error is raised and
 * no printer information is given.
 */
#include "engine/server/CProprietaStampa.h"

#include "engine/server/ObjVelmora.h"

void CProprietaStampa::setServizioStampaAttivo(bool valore)
{
    // Setting false twice reports the suspension once, as the second call stops here.
    if (valore == m_blnServizioStampaAttivo)
        return;
    // Stored before the error is raised, so code that the error sets off already sees the new
    // state.
    m_blnServizioStampaAttivo = valore;
    if (!valore)
        setErroreVelmora(ovl_ServizioStampaSospeso);
}

void CProprietaStampa::setTempoEliminazioneStampeEffettuate(qint16 valore)
{
    // A negative time is stored as 0, so -5 becomes 0.
    m_intTempoEliminazioneStampeEffettuate = valore < 0 ? qint16(0) : valore;
}

void CProprietaStampa::setTempoEliminazioneStampeRespinte(qint16 valore)
{
    m_intTempoEliminazioneStampeRespinte = valore < 0 ? qint16(0) : valore;
}

ObjInfoStampanti* CProprietaStampa::ObjectInfoStampanti() const
{
    const ObjVelmora* engine = Container_ObjVelmora();
    // Null until the engine's server is initialised, even if the engine already has the object.
    return engine && engine->ServerInizializzato() ? engine->m_objPrinterInfo.get() : nullptr;
}

void CProprietaStampa::setErroreVelmora(enmObjVelmoraError valore)
{
    m_enmErroreVelmora = valore;
    if (ObjVelmora* engine = Container_ObjVelmora())
        engine->GeneraObjVelmoraError(valore);
}

void CProprietaStampa::setContainer_ObjVelmora(ObjVelmora* engine)
{
    m_container = engine ? engine->GetContainerSubObject() : nullptr;
}

ObjVelmora* CProprietaStampa::Container_ObjVelmora() const
{
    return CContainer::Proprietario<ObjVelmora>(m_container);
}
