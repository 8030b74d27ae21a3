#include "engine/queues/CProprietaNotifica.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/TurnoNotifica.h"

namespace {

// The notification turn: the service's batch over the engine's documents.
class TurnoNotificaVelmora final : public TurnoNotifica {
public:
    explicit TurnoNotificaVelmora(ObjVelmora& engine) : m_engine(engine) {}

    void InviaNotificheDocumenti() override { m_engine.ProprietaNotifica()->InviaNotificheDocumenti(); }

private:
    ObjVelmora& m_engine;
};

} // namespace

std::unique_ptr<TurnoNotifica> TurnoNotifica::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoNotificaVelmora>(engine);
}
