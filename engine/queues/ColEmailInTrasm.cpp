/*
 * Reads the state of e-mails from the e-mail server and turns a change of state there into a
 * change of the document. SeguiStatiSulServer compares each state with the one remembered in
 * m_statiVisti, whose entry is dropped when the document leaves the queue.
 */
#include "engine/queues/ColEmailInTrasm.h"

#include "components/email/ObjEmailServer.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/MotoreCode.h"

enmStatoEmailSulServer ColEmailInTrasm::StatoEmail(const QString& IdEmail) const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    ObjEmailServer* server = motore ? motore->EmailServer() : nullptr;
    if (!server || !server->ServerInizializzato() || !server->ListaEmail().ExistsEmail(IdEmail))
        return vlsessSconosciuto;
    return enmStatoEmailSulServer(server->ListaEmail().ItemEmail(IdEmail)->StatoEmail());
}

QString ColEmailInTrasm::IdEmailInTrasmissione() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    return motore && motore->EmailServer() ? motore->EmailServer()->IdEmailInTrasmissione() : QString();
}

bool ColEmailInTrasm::AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    const bool aggiunto = m_col.Aggiungi(OggettoDocumento);
    OggettoDocumento->EventoLogDocumento(
        QStringLiteral("ColEmailInTrasm_AddDocumento> Documento aggiunto alla lista delle email in trasmissione"), lgmInformazione);
    return aggiunto;
}

bool ColEmailInTrasm::RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento)
{
    // The key is a bare address: left behind, an entry could be matched by a later document
    // allocated at the same place.
    m_statiVisti.remove(documento.get());
    return m_col.Rimuovi(documento);
}

void ColEmailInTrasm::SeguiStatiSulServer()
{
    for (const auto& documento : m_col) {
        const enmStatoEmailSulServer stato = StatoEmail(documento->IdDocumento());
        // A document not looked at before has no entry, so its first look counts as a change.
        const auto visto = m_statiVisti.constFind(documento.get());
        if (visto != m_statiVisti.cend() && *visto == stato)
            continue;
        m_statiVisti.insert(documento.get(), stato);
        documento->Modificato();
    }
}
