/*
 * Prints the receipts still due for sent and rejected e-mails. Marked documents are printed with
 * the chosen receipt type, then saved with their new mark; without an engine or an e-mail list
 * nothing happens.
 */
#include "engine/queues/CProprietaEmail.h"

#include "engine/channels/CDatiEmail.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/MotoreCode.h"

#include <vector>

void CProprietaEmail::StampaCedoliniEmail()
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    if (!motore || !motore->ListaEmail())
        return;
    ColListaEmail& lista = *motore->ListaEmail();
    for (const ColCodaDocumenti* coda :
         {static_cast<ColCodaDocumenti*>(lista.EmailInviate()), static_cast<ColCodaDocumenti*>(lista.EmailRespinte())}) {
        // The queue as it stands: a removal meanwhile cannot disturb the walk.
        const std::vector<std::shared_ptr<ObjDocumento>> documenti(coda->begin(), coda->end());
        for (const auto& documento : documenti) {
            CDatiEmail* email = documento->DatiEmail();
            if (!email->MarcatoPerCedolino())
                continue;
            // The mark is the opposite of the print result: true clears it, false keeps it for a
            // later batch.
            email->setMarcatoPerCedolino(!email->StampaCedolino(m_tipoCedolinoEmail));
            // Lives to the end of this pass, so it covers the save.
            ServerLibero libero(*motore);
            documento->SalvaDocumento();
        }
    }
}
