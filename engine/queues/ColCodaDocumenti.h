#pragma once

#include "engine/document/CollezioneDocumenti.h"

#include <memory>

class MotoreCode;

// The shape of every per-state queue of a channel list: documents keyed by id in the order they came, read by
// clients, filled and emptied by the channel list only.
class ColCodaDocumenti {
public:
    virtual ~ColCodaDocumenti() = default;

    ObjDocumento* ItemDocumento(const ChiaveDocumento& KeyDocumento) const;
    bool ExistsDocumento(const ChiaveDocumento& KeyDocumento) const;
    qint32 CountDocumenti() const { return m_col.Conta(); }
    CollezioneDocumenti::Documenti::const_iterator begin() const { return m_col.begin(); }
    CollezioneDocumenti::Documenti::const_iterator end() const { return m_col.end(); }

protected:
    ColCodaDocumenti() = default;

    std::shared_ptr<MotoreCode> Motore() const { return m_motore.lock(); }

    CollezioneDocumenti m_col;

private:
    friend class ColListaCanale;
    friend class TurnoEmailVelmora;

    // False (the queue unchanged) for an id already held; a queue that hands the document on answers for that.
    virtual bool AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento);
    // True when the add's answer is the hand-over's, which a move then returns.
    virtual bool Consegna() const { return false; }
    bool RemoveDocumento(const ChiaveDocumento& KeyDocumento);
    // By the document itself: an id made of digits must not be taken for a position.
    // Every removal goes through here; a queue that hands the document on takes it back here too.
    virtual bool RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento) { return m_col.Rimuovi(documento); }
    void RemoveAllDocument();
    void setLegame(std::weak_ptr<MotoreCode> legame) { m_motore = std::move(legame); }

    std::weak_ptr<MotoreCode> m_motore;
};
