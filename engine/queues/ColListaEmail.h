/*
 * Owns the six e-mail queues as plain members and lends out pointers to them. Those pointers live
 * exactly as long as the list, so a caller must neither delete them nor keep them beyond it.
 */
#pragma once

#include "engine/queues/CodeDocumenti.h"
#include "engine/queues/ColEmailInTrasm.h"
#include "engine/queues/ColEmailInUscita.h"
#include "engine/queues/ColListaCanale.h"

// The e-mails: queued, outgoing, sent, rejected, and the working queues for the PDF and the sending.
class ColListaEmail final : public ColListaCanale {
public:
    ColListaEmail() = default;

    ColEmailInCoda* EmailInCoda() { return &m_emailInCoda; }
    ColEmailInTrasm* EmailInTrasm() { return &m_emailInTrasm; }
    ColEmailInAttesaPdf* EmailInAttesaPdf() { return &m_emailInAttesaPdf; }
    ColEmailInviate* EmailInviate() { return &m_emailInviate; }
    ColEmailInUscita* EmailInUscita() { return &m_emailInUscita; }
    ColEmailRespinte* EmailRespinte() { return &m_emailRespinte; }

private:
    friend class ObjVelmora;
    friend class ProvaDocumenti;

    // Private, so that only the friends can link the queues to the engine.
    void setContainer_ObjVelmora(const std::weak_ptr<MotoreCode>& legame);
    // Const, yet it hands out a queue that can be changed: the .cpp casts the constness away.
    ColCodaDocumenti* CodaDiStato(enmStatoDocumento stato) const override;
    bool AccettaDestinazione(enmStatoDocumento stato) const override;

    ColEmailInviate m_emailInviate;
    ColEmailInCoda m_emailInCoda;
    ColEmailRespinte m_emailRespinte;
    ColEmailInUscita m_emailInUscita;
    ColEmailInTrasm m_emailInTrasm;
    ColEmailInAttesaPdf m_emailInAttesaPdf;
};
