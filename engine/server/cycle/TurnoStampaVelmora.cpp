#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/TurnoStampa.h"

class TurnoStampaVelmora final : public TurnoStampa {
public:
    explicit TurnoStampaVelmora(ObjVelmora& engine) : m_engine(engine) {}

    EsitoTurnoStampa Turno() override
    {
        m_avviso.Avvisa(m_engine);
        return EsitoTurnoStampa::Prosegui;
    }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {QStringLiteral("Stampa dal ciclo non ancora disponibile: i documenti restano in coda")};
};

std::unique_ptr<TurnoStampa> TurnoStampa::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoStampaVelmora>(engine);
}
