#pragma once

#include "engine/document/EnumVelmora.h"

#include <QtGlobal>
#include <memory>

class ObjInfoStampanti;
class MotoreCode;
class ObjVelmora;

// The print service settings. The engine creates one at its start and links it; the client fills it from
// its own settings; the print turns, the printing routines and the queue upkeep read it.
class CProprietaStampa {
public:
    CProprietaStampa() = default;

    // ---- public interface ----
    enmObjVelmoraError ErroreVelmora() const { return m_enmErroreVelmora; }
    bool CreaSoloImmagini() const { return m_blnCreaSoloImmagini; }
    void setCreaSoloImmagini(bool valore) { m_blnCreaSoloImmagini = valore; }
    enmGestioneCopieStampa GestioneCopie() const { return m_enmGestioneCopie; }
    void setGestioneCopie(enmGestioneCopieStampa valore) { m_enmGestioneCopie = valore; }
    bool ServizioStampaAbilitato() const { return m_blnServizioStampaAbilitato; }
    void setServizioStampaAbilitato(bool valore) { m_blnServizioStampaAbilitato = valore; }
    bool ServizioStampaAttivo() const { return m_blnServizioStampaAttivo; }
    // Switching the service off records 200 (ovl_ServizioStampaSospeso); switching it on records nothing.
    void setServizioStampaAttivo(bool valore);
    bool VerificaStampante() const { return m_blnVerificaStampante; }
    void setVerificaStampante(bool valore) { m_blnVerificaStampante = valore; }
    // Minutes after which printed and rejected documents are deleted; a negative value is stored as 0.
    qint16 TempoEliminazioneStampeEffettuate() const { return m_intTempoEliminazioneStampeEffettuate; }
    void setTempoEliminazioneStampeEffettuate(qint16 valore);
    qint16 TempoEliminazioneStampeRespinte() const { return m_intTempoEliminazioneStampeRespinte; }
    void setTempoEliminazioneStampeRespinte(qint16 valore);
    // The engine's printer information; nullptr when the engine is not started.
    ObjInfoStampanti* ObjectInfoStampanti() const;

private:
    friend class ObjVelmora;
    friend class TurnoStampaVelmora;

    // Stores the code and has the engine raise ObjVelmoraError with it when it is not 0 (no engine, no event).
    void setErroreVelmora(enmObjVelmoraError valore);
    void setContainer_ObjVelmora(std::weak_ptr<MotoreCode> legame) { m_motore = std::move(legame); }
    std::shared_ptr<MotoreCode> Motore() const { return m_motore.lock(); }

    std::weak_ptr<MotoreCode> m_motore;
    bool m_blnServizioStampaAbilitato = false;
    bool m_blnServizioStampaAttivo = true;
    bool m_blnVerificaStampante = false;
    qint16 m_intTempoEliminazioneStampeEffettuate = 0;
    qint16 m_intTempoEliminazioneStampeRespinte = 0;
    enmGestioneCopieStampa m_enmGestioneCopie = vlgcsAutomatico;
    bool m_blnCreaSoloImmagini = false;
    enmObjVelmoraError m_enmErroreVelmora = ovl_NessunErrore;
};
