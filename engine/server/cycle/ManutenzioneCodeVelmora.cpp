#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/ManutenzioneCode.h"

class ManutenzioneCodeVelmora final : public ManutenzioneCode {
public:
    explicit ManutenzioneCodeVelmora(ObjVelmora& engine) : m_engine(engine) {}

    void Esegui() override { m_avviso.Avvisa(m_engine); }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {QStringLiteral("Manutenzione delle code non ancora disponibile")};
};

std::unique_ptr<ManutenzioneCode> ManutenzioneCode::Crea(ObjVelmora& engine)
{
    return std::make_unique<ManutenzioneCodeVelmora>(engine);
}
