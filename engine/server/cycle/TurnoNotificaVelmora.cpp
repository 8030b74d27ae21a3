/*
 * Passes the notification request on to CProprietaNotifica. The service is looked up at each call
 * and must exist by then: the periodic turn tests the pointer, and that the service is enabled and
 * active, before it calls.
 */
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/MotoreCode.h"
#include "engine/server/cycle/TurnoNotifica.h"

namespace {

// The notification turn: the service's batch over the engine's documents.
class TurnoNotificaVelmora final : public TurnoNotifica {
public:
    explicit TurnoNotificaVelmora(MotoreCode& motore) : m_motore(motore) {}

    void InviaNotificheDocumenti() override { m_motore.ProprietaNotifica()->InviaNotificheDocumenti(); }

private:
    MotoreCode& m_motore;
};

} // namespace

std::unique_ptr<TurnoNotifica> TurnoNotifica::Crea(MotoreCode& motore)
{
    return std::make_unique<TurnoNotificaVelmora>(motore);
}
