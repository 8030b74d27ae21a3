#pragma once

#include "engine/queues/ColCodaDocumenti.h"

// The outgoing e-mails (state 1). Adding a document hands it to the e-mail component.
class ColEmailInUscita final : public ColCodaDocumenti {
private:
    bool AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento) override;
    bool Consegna() const override { return true; }
};
