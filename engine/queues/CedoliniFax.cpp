#include "engine/queues/CProprietaFax.h"

#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <vector>

namespace {

// The documents of a queue as they stand, so a move or a removal meanwhile cannot disturb the walk.
std::vector<std::shared_ptr<ObjDocumento>> Fotografia(const ColCodaDocumenti& coda)
{
    return {coda.begin(), coda.end()};
}

} // namespace

void CProprietaFax::StampaCedoliniFax()
{
    ObjVelmora* engine = Container_ObjVelmora();
    if (!engine || !engine->m_colListaFax)
        return;
    for (const ColCodaDocumenti* coda : {static_cast<ColCodaDocumenti*>(engine->m_colListaFax->FaxInviati()),
                                         static_cast<ColCodaDocumenti*>(engine->m_colListaFax->FaxRespinti())}) {
        for (const auto& documento : Fotografia(*coda)) {
            CDatiFaxModem* fax = documento->DatiFaxModem();
            if (!fax->StampareCedolino() || !fax->MarcatoPerCedolino())
                continue;
            fax->setMarcatoPerCedolino(!fax->StampaCedolino(m_tipoCedolinoFax));
            ServerLibero libero(engine->Documenti());
            documento->SalvaDocumento();
        }
    }
}

void CProprietaFax::StampaCopieCartaceeFax()
{
    ObjVelmora* engine = Container_ObjVelmora();
    if (!engine || !engine->m_colListaFax)
        return;
    // Sent faxes get their copy for 1 and 3, rejected ones for 2 and 3.
    std::vector<const ColCodaDocumenti*> code;
    if (m_copiaCartaceaFax == vlcfSeInviato || m_copiaCartaceaFax == vlcfSempre)
        code.push_back(engine->m_colListaFax->FaxInviati());
    if (m_copiaCartaceaFax == vlcfSeRespinto || m_copiaCartaceaFax == vlcfSempre)
        code.push_back(engine->m_colListaFax->FaxRespinti());
    for (const ColCodaDocumenti* coda : code) {
        for (const auto& documento : Fotografia(*coda)) {
            CDatiFaxModem* fax = documento->DatiFaxModem();
            if (!fax->MarcatoPerStampa())
                continue;
            fax->setMarcatoPerStampa(!fax->StampaCopiaCartacea());
            ServerLibero libero(engine->Documenti());
            documento->SalvaDocumento();
        }
    }
}
