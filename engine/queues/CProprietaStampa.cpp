/*
 * Holds the print setters that do more than store a value, and reaches the engine for its printer
 * information and for raising errors.
 */
#include "engine/queues/CProprietaStampa.h"

#include "engine/queues/MotoreCode.h"

void CProprietaStampa::setServizioStampaAttivo(bool valore)
{
    // Without this return, switching off twice would raise the event twice.
    if (valore == m_blnServizioStampaAttivo)
        return;
    m_blnServizioStampaAttivo = valore;
    if (!valore)
        setErroreVelmora(ovl_ServizioStampaSospeso);
}

void CProprietaStampa::setTempoEliminazioneStampeEffettuate(qint16 valore)
{
    m_intTempoEliminazioneStampeEffettuate = valore < 0 ? qint16(0) : valore;
}

void CProprietaStampa::setTempoEliminazioneStampeRespinte(qint16 valore)
{
    m_intTempoEliminazioneStampeRespinte = valore < 0 ? qint16(0) : valore;
}

ObjInfoStampanti* CProprietaStampa::ObjectInfoStampanti() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    return motore && motore->ServerInizializzato() ? motore->InfoStampanti() : nullptr;
}

void CProprietaStampa::setErroreVelmora(enmObjVelmoraError valore)
{
    // Stored before the engine raises the event, so a handler that reads ErroreVelmora finds the
    // new code.
    m_enmErroreVelmora = valore;
    if (const std::shared_ptr<MotoreCode> motore = Motore())
        motore->GeneraObjVelmoraError(valore);
}

