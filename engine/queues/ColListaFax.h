#pragma once

#include "engine/queues/CodeDocumenti.h"
#include "engine/queues/ColFaxInConferma.h"
#include "engine/queues/ColFaxInTrasm.h"
#include "engine/queues/ColListaCanale.h"

// The faxes: queued, awaiting confirmation, sent, rejected, and the batch in transmission.
class ColListaFax final : public ColListaCanale {
public:
    ColListaFax() = default;

    ColFaxInCoda* FaxInCoda() { return &m_faxInCoda; }
    ColFaxInConferma* FaxInConferma() { return &m_faxInConferma; }
    ColFaxInviati* FaxInviati() { return &m_faxInviati; }
    ColFaxInTrasm* FaxInTrasm() { return &m_faxInTrasm; }
    ColFaxRespinti* FaxRespinti() { return &m_faxRespinti; }

private:
    friend class ObjVelmora;
    friend class ProvaDocumenti;
    friend class LavoriFaxPeriodiciVelmora;
    friend class ProvaListaFax;   // test access (engine/queues/testsupport)

    // Appends the fax summary: without a document a line for every fax marked for it (the marks are cleared
    // once the lines are in the file), with one a "98" line for that removed fax; then ObjVelmoraRiepilogoFaxPubblicato.
    void CreaFileDiRiepilogo(ObjDocumento* objectDocumentoCancellato = nullptr);

    void setContainer_ObjVelmora(const std::weak_ptr<MotoreCode>& legame);
    ColCodaDocumenti* CodaDiStato(enmStatoDocumento stato) const override;
    bool AccettaDestinazione(enmStatoDocumento stato) const override;
    void DocumentoRimosso(const std::shared_ptr<ObjDocumento>& documento) override;

    ColFaxInviati m_faxInviati;
    ColFaxInCoda m_faxInCoda;
    ColFaxRespinti m_faxRespinti;
    ColFaxInTrasm m_faxInTrasm;
    ColFaxInConferma m_faxInConferma;
};
