#pragma once

#include "components/email/ObjEmail.h"
#include "components/email/ObjEmailServer.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColEmailInTrasm.h"

// Test access to the e-mail queues the engine fills itself (awaiting the PDF, handed to the e-mail server), to
// the watch of the server's states, and to an e-mail's state at that server.
namespace ProvaEmailInTrasmCampi {

template <typename Etichetta, typename Etichetta::Tipo Membro>
struct Accesso {
    friend typename Etichetta::Tipo Campo(Etichetta) { return Membro; }
};

struct AddDocumento {
    using Tipo = bool (ColCodaDocumenti::*)(const std::shared_ptr<ObjDocumento>&);
    friend Tipo Campo(AddDocumento);
};
template struct Accesso<AddDocumento, &ColCodaDocumenti::AddDocumento>;

struct SeguiStatiSulServer {
    using Tipo = void (ColEmailInTrasm::*)();
    friend Tipo Campo(SeguiStatiSulServer);
};
template struct Accesso<SeguiStatiSulServer, &ColEmailInTrasm::SeguiStatiSulServer>;

struct ImpostaStatoEmail {
    using Tipo = void (ObjEmail::*)(enmStatoEmail);
    friend Tipo Campo(ImpostaStatoEmail);
};
template struct Accesso<ImpostaStatoEmail, &ObjEmail::ImpostaStatoEmail>;

} // namespace ProvaEmailInTrasmCampi

class ProvaEmailInTrasm {
public:
    // The document added as the engine adds it (the queue's own rules apply).
    static bool Aggiungi(ColCodaDocumenti& coda, ObjDocumento* d)
    {
        return (coda.*Campo(ProvaEmailInTrasmCampi::AddDocumento{}))(d->shared_from_this());
    }
    static void SeguiStati(ColEmailInTrasm& t) { (t.*Campo(ProvaEmailInTrasmCampi::SeguiStatiSulServer{}))(); }
    // The state of the server's e-mail of that id (any number, so that a value outside the enumeration can be tried).
    static bool setStatoEmail(ObjEmailServer& server, const QString& id, qint32 stato)
    {
        const std::shared_ptr<ObjEmail> email = server.ListaEmail().ItemEmail(id);
        if (!email)
            return false;
        ((*email).*Campo(ProvaEmailInTrasmCampi::ImpostaStatoEmail{}))(static_cast<enmStatoEmail>(stato));
        return true;
    }
};
