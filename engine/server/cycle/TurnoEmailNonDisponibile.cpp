/*
 * Answers each e-mail step with the same notice to the engine and touches no document, so queued
 * e-mails stay where they are. ServerEmailPronto also returns false, which tells its caller that
 * there is no server to hand e-mails to.
 */
#include "engine/server/cycle/AvvisoSostituto.h"
#include "engine/server/cycle/TurnoEmail.h"

namespace {

// Until the e-mail service is built: no PDF is made, nothing is sent, no receipt is printed.
class TurnoEmailNonDisponibile final : public TurnoEmail {
public:
    // The engine is kept by reference and must outlive this object.
    explicit TurnoEmailNonDisponibile(ObjVelmora& engine) : m_engine(engine) {}

    void SorveglianzaEmail() override { m_avviso.Avvisa(m_engine); }
    bool ServerEmailPronto() override
    {
        m_avviso.Avvisa(m_engine);
        return false;
    }
    void TurnoAttesaPdf() override { m_avviso.Avvisa(m_engine); }
    void TurnoAvvioPdf() override { m_avviso.Avvisa(m_engine); }
    void TurnoInvio() override { m_avviso.Avvisa(m_engine); }
    void StampaCedoliniEmail() override { m_avviso.Avvisa(m_engine); }

private:
    ObjVelmora& m_engine;
    AvvisoSostituto m_avviso {
        QStringLiteral("Servizio email non disponibile in questa versione: le email restano in coda")};
};

} // namespace

std::unique_ptr<TurnoEmail> TurnoEmail::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoEmailNonDisponibile>(engine);
}
