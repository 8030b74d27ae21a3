/*
 * Owns the three print queues as members and lends out pointers that are valid as long as the list
 * is.
 */
#pragma once

#include "engine/queues/CodeDocumenti.h"
#include "engine/queues/ColListaCanale.h"

// The print documents: queued, printed, rejected.
class ColListaStampe final : public ColListaCanale {
public:
    ColListaStampe() = default;

    ColStampeInCoda* StampeInCoda() { return &m_stampeInCoda; }
    ColStampeEffettuate* StampeEffettuate() { return &m_stampeEffettuate; }
    ColStampeRespinte* StampeRespinte() { return &m_stampeRespinte; }

private:
    friend class ObjVelmora;
    friend class ProvaDocumenti;

    void setContainer_ObjVelmora(const std::weak_ptr<MotoreCode>& legame);
    // A state added to one of these two overrides needs the other as well: the first finds the
    // queue, the second admits the state as a destination.
    ColCodaDocumenti* CodaDiStato(enmStatoDocumento stato) const override;
    bool AccettaDestinazione(enmStatoDocumento stato) const override;

    ColStampeEffettuate m_stampeEffettuate;
    ColStampeInCoda m_stampeInCoda;
    ColStampeRespinte m_stampeRespinte;
};
