#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/TurnoFax.h"

namespace {

// Until the fax modem service is built: no fax is sent, the line is not watched.
class TurnoFaxNonDisponibile final : public TurnoFax {
public:
    explicit TurnoFaxNonDisponibile(ObjVelmora& engine) : m_engine(engine) {}

    void FotografiaLinea() override { m_avviso.Avvisa(m_engine); }
    void SorveglianzaLinea() override { m_avviso.Avvisa(m_engine); }
    void Turno() override { m_avviso.Avvisa(m_engine); }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {QStringLiteral(
        "Servizio fax non disponibile in questa versione: i fax restano in coda e la linea non è controllata")};
};

} // namespace

std::unique_ptr<TurnoFax> TurnoFax::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoFaxNonDisponibile>(engine);
}
