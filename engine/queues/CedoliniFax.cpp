/*
 * Prints what finished faxes still owe, either receipts or paper copies. Both batches walk the
 * queues over a copy, skip unmarked faxes, print, set the mark from the result and save the
 * document. Receipts look at both the sent and the rejected queue, while copies pick their queues
 * from the setting.
 */
#include "engine/queues/CProprietaFax.h"

#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/MotoreCode.h"

#include <vector>

namespace {

// The documents of a queue as they stand, so a move or a removal meanwhile cannot disturb the walk.
std::vector<std::shared_ptr<ObjDocumento>> Fotografia(const ColCodaDocumenti& coda)
{
    // Copying the shared pointers also keeps each document alive until the walk ends, even if its
    // queue drops it.
    return {coda.begin(), coda.end()};
}

} // namespace

void CProprietaFax::StampaCedoliniFax()
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    if (!motore || !motore->ListaFax())
        return;
    for (const ColCodaDocumenti* coda : {static_cast<ColCodaDocumenti*>(motore->ListaFax()->FaxInviati()),
                                         static_cast<ColCodaDocumenti*>(motore->ListaFax()->FaxRespinti())}) {
        for (const auto& documento : Fotografia(*coda)) {
            CDatiFaxModem* fax = documento->DatiFaxModem();
            // A fax that asks for no receipt is passed over with its mark untouched.
            if (!fax->StampareCedolino() || !fax->MarcatoPerCedolino())
                continue;
            fax->setMarcatoPerCedolino(!fax->StampaCedolino(m_tipoCedolinoFax));
            ServerLibero libero(*motore);
            documento->SalvaDocumento();
        }
    }
}

void CProprietaFax::StampaCopieCartaceeFax()
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    if (!motore || !motore->ListaFax())
        return;
    // Sent faxes get their copy for 1 and 3, rejected ones for 2 and 3.
    std::vector<const ColCodaDocumenti*> code;
    // vlcfSempre passes both tests, so sent faxes go first and rejected ones follow. A value that
    // matches neither test leaves the list empty and prints nothing.
    if (m_copiaCartaceaFax == vlcfSeInviato || m_copiaCartaceaFax == vlcfSempre)
        code.push_back(motore->ListaFax()->FaxInviati());
    if (m_copiaCartaceaFax == vlcfSeRespinto || m_copiaCartaceaFax == vlcfSempre)
        code.push_back(motore->ListaFax()->FaxRespinti());
    for (const ColCodaDocumenti* coda : code) {
        for (const auto& documento : Fotografia(*coda)) {
            CDatiFaxModem* fax = documento->DatiFaxModem();
            if (!fax->MarcatoPerStampa())
                continue;
            // A failed print returns false, which sets the mark again, so the next batch retries
            // this fax.
            fax->setMarcatoPerStampa(!fax->StampaCopiaCartacea());
            ServerLibero libero(*motore);
            documento->SalvaDocumento();
        }
    }
}
