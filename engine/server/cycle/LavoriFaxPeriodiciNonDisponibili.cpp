#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"

namespace {

// Until the fax service settings are built: no receipt, paper copy or fax summary is produced.
class LavoriFaxPeriodiciNonDisponibili final : public LavoriFaxPeriodici {
public:
    explicit LavoriFaxPeriodiciNonDisponibili(ObjVelmora& engine) : m_engine(engine) {}

    void StampaCedoliniFax() override { m_avviso.Avvisa(m_engine); }
    void StampaCopieCartaceeFax() override { m_avviso.Avvisa(m_engine); }
    // Never due, so the receipt is never attempted.
    VbDate CalcolaOraCedolinoPeriodico(const VbDate&) override
    {
        m_avviso.Avvisa(m_engine);
        return VbDate(2958465.0);
    }
    bool StampaCedoliniPeriodicoRiuscita() override
    {
        m_avviso.Avvisa(m_engine);
        return false;
    }
    void CreaFileDiRiepilogo() override { m_avviso.Avvisa(m_engine); }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {QStringLiteral(
        "Cedolini, copie cartacee e riepilogo dei fax non disponibili in questa versione: nulla è stato stampato o "
        "pubblicato")};
};

} // namespace

std::unique_ptr<LavoriFaxPeriodici> LavoriFaxPeriodici::Crea(ObjVelmora& engine)
{
    return std::make_unique<LavoriFaxPeriodiciNonDisponibili>(engine);
}
