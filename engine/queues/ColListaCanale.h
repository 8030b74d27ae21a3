#pragma once

#include "engine/document/CollezioneDocumenti.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <initializer_list>
#include <memory>

class ColCodaDocumenti;
class MotoreCode;

// What the three channel lists share: every document of the channel in one master collection, each also filed
// in the queue of its state; moves go from queue to queue. The master is never touched by a move.
class ColListaCanale {
public:
    virtual ~ColListaCanale() = default;

    ObjDocumento* ItemDocumento(const ChiaveDocumento& KeyDocumento) const;
    bool ExistsDocumento(const ChiaveDocumento& KeyDocumento) const;
    qint32 CountDocumenti() const { return m_col.Conta(); }
    CollezioneDocumenti::Documenti::const_iterator begin() const { return m_col.begin(); }
    CollezioneDocumenti::Documenti::const_iterator end() const { return m_col.end(); }

protected:
    ColListaCanale() = default;

    // The queue of a state in this channel; nullptr when the channel has none.
    virtual ColCodaDocumenti* CodaDiStato(enmStatoDocumento stato) const = 0;
    // The targets SpostaIn accepts.
    virtual bool AccettaDestinazione(enmStatoDocumento stato) const = 0;
    // Called with every document the list has just removed.
    virtual void DocumentoRimosso(const std::shared_ptr<ObjDocumento>& documento);

    // The link for the list and, in the given order, for its queues.
    void Collega(const std::weak_ptr<MotoreCode>& legame, std::initializer_list<ColCodaDocumenti*> code);
    std::shared_ptr<MotoreCode> Motore() const { return m_motore.lock(); }

private:
    friend class ObjVelmora;
    friend class ColListaDocumenti;
    friend class ObjDocumento;

    // False when the id is already listed (nothing changed) or when the state has no queue in this channel
    // (the document then stands in the master alone).
    bool AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento);
    bool RemoveDocumento(const ChiaveDocumento& KeyDocumento);
    bool RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento);
    void RemoveAllDocument();
    bool SpostaIn(enmStatoDocumento CodaDocumento, const std::shared_ptr<ObjDocumento>& OggettoDocumento);

    CollezioneDocumenti m_col;
    std::weak_ptr<MotoreCode> m_motore;
};
