#include "engine/document/Comuni.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/CicloInterno.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"
#include "engine/server/cycle/ManutenzioneCode.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "engine/server/cycle/TurnoNotifica.h"
#include "engine/server/cycle/TurnoPeriodico.h"

class TurnoPeriodicoVelmora final : public TurnoPeriodico {
public:
    explicit TurnoPeriodicoVelmora(ObjVelmora& engine) : m_engine(engine) {}

    void Turno() override;

private:
    void LavoriFax(const CProprietaFax& fax);

    ObjVelmora& m_engine;
};

void TurnoPeriodicoVelmora::Turno()
{
    BloccoCiclo blocco(m_engine.Documenti());
    CicloInterno& ciclo = m_engine.Ciclo();
    if (const CProprietaFax* fax = m_engine.m_objProprietaFax.get(); fax && fax->ServizioFaxModemAbilitato())
        LavoriFax(*fax);
    if (const CProprietaEmail* email = m_engine.m_objProprietaEmail.get();
        email && email->ServizioEmailAbilitato() && email->StampaCedolinoEmail()) {
        ServerLibero libero(m_engine.Documenti());
        ciclo.Email().StampaCedoliniEmail();
    }
    if (const CProprietaNotifica* notifica = m_engine.m_objProprietaNotifica.get();
        notifica && notifica->ServizioNotificaAbilitato() && notifica->ServizioNotificaAttivo()) {
        ServerLibero libero(m_engine.Documenti());
        ciclo.Notifica().InviaNotificheDocumenti();
    }
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    if (const VbDate adesso = VbDate::Now(); adesso > dati.dtmUltimoControlloCode) {
        dati.dtmUltimoControlloCode = adesso.addSeconds(5 * 60);
        ciclo.Manutenzione().Esegui();
    }
}

void TurnoPeriodicoVelmora::LavoriFax(const CProprietaFax& fax)
{
    LavoriFaxPeriodici& lavori = m_engine.Ciclo().FaxPeriodici();
    if (fax.StampaCedolinoFax() != vlscfMai) {
        ServerLibero libero(m_engine.Documenti());
        lavori.StampaCedoliniFax();
    }
    if (fax.CopiaCartaceaFax() != vlcfNonStampare) {
        ServerLibero libero(m_engine.Documenti());
        lavori.StampaCopieCartaceeFax();
    }
    if (fax.StampaCedolinoPeriodico()) {
        DatiCicloInterno& dati = m_engine.DatiCiclo();
        if (Comuni::DataNonImpostata(dati.dtmUltimoCedolinoPeriodico))
            dati.dtmUltimoCedolinoPeriodico = VbDate::Now();
        if (VbDate::Now() >= lavori.CalcolaOraCedolinoPeriodico(dati.dtmUltimoCedolinoPeriodico)) {
            bool stampato = false;
            {
                ServerLibero libero(m_engine.Documenti());
                stampato = lavori.StampaCedoliniPeriodicoRiuscita();
            }
            if (stampato)
                dati.dtmUltimoCedolinoPeriodico = VbDate::Now();
        }
    }
    lavori.CreaFileDiRiepilogo();
}

std::unique_ptr<TurnoPeriodico> TurnoPeriodico::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoPeriodicoVelmora>(engine);
}
