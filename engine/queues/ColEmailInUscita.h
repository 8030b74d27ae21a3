#pragma once

#include "engine/queues/ColCodaDocumenti.h"

class ObjEmailServer;

// The outgoing e-mails (state 1). Adding a document hands its e-mail to the e-mail server; removing it takes
// the e-mail back out of the server's queue.
class ColEmailInUscita final : public ColCodaDocumenti {
private:
    bool AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento) override;
    bool RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento) override;
    bool Consegna() const override { return true; }
    ObjEmailServer* Server() const;
};
