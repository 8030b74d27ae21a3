/*
 * Answers a notification request with a warning through AvvisoSostituto instead of sending mail.
 * The warning object is a member and so lives as long as the turn, which lets repeated requests go
 * through the same one.
 */
#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/TurnoNotifica.h"

namespace {

// Until the notification service is built: documents keep their notification marks.
class TurnoNotificaNonDisponibile final : public TurnoNotifica {
public:
    explicit TurnoNotificaNonDisponibile(ObjVelmora& engine) : m_engine(engine) {}

    void InviaNotificheDocumenti() override { m_avviso.Avvisa(m_engine); }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {
        QStringLiteral("Servizio notifica non disponibile in questa versione: nessuna notifica è stata inviata")};
};

} // namespace

std::unique_ptr<TurnoNotifica> TurnoNotifica::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoNotificaNonDisponibile>(engine);
}
