#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/SceltaFax.h"

namespace {

// Until the engine's own selection of the next fax is built: the first queued fax, in queue order, whose next
// attempt is not ahead. Sending windows, priorities and the attempt limits are not looked at.
class SceltaFaxProvvisoria final : public SceltaFax {
public:
    explicit SceltaFaxProvvisoria(ObjVelmora& engine) : m_engine(engine) {}

    std::shared_ptr<ObjDocumento> DeterminaDocumentoDaFaxare() override
    {
        m_avviso.Avvisa(m_engine);
        ColListaFax* lista = m_engine.ListaFax();
        const VbDate adesso = VbDate::Now();
        for (const auto& documento : *lista->FaxInCoda()) {
            const VbDate prossimo = documento->DatiFaxModem()->ProssimoTentativoInvio();
            if (prossimo.isZero() || prossimo <= adesso)
                return documento;
        }
        return nullptr;
    }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {QStringLiteral("Scelta del fax da inviare semplificata in questa versione: il primo fax "
                                             "in coda, senza fasce orarie né priorità")};
};

} // namespace

std::unique_ptr<SceltaFax> SceltaFax::Crea(ObjVelmora& engine)
{
    return std::make_unique<SceltaFaxProvvisoria>(engine);
}
