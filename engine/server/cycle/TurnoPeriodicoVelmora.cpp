/*
 * Runs the cycle's recurring jobs in a fixed order: fax slips, paper copies, the periodic slip and
 * the summary files, then email slips, notifications and queue maintenance. Turno holds
 * BloccoCiclo throughout, and each print or notification job gets a ServerLibero scope of its own;
 * the summary files and the maintenance run without one. The times that must last between turns
 * are kept in DatiCicloInterno.
 */
#include "engine/document/Comuni.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/MotoreCode.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/CicloInterno.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"
#include "engine/server/cycle/ManutenzioneCode.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "engine/server/cycle/TurnoNotifica.h"
#include "engine/server/cycle/TurnoPeriodico.h"

class TurnoPeriodicoVelmora final : public TurnoPeriodico {
public:
    TurnoPeriodicoVelmora(MotoreCode& motore, CicloInterno& ciclo) : m_motore(motore), m_ciclo(ciclo) {}

    void Turno() override;

private:
    void LavoriFax(const CProprietaFax& fax);

    MotoreCode& m_motore;
    CicloInterno& m_ciclo;
};

void TurnoPeriodicoVelmora::Turno()
{
    BloccoCiclo blocco(m_motore);
    // A null service object counts as a disabled service, here and in the two blocks below.
    if (const CProprietaFax* fax = m_motore.ProprietaFax(); fax && fax->ServizioFaxModemAbilitato())
        LavoriFax(*fax);
    if (const CProprietaEmail* email = m_motore.ProprietaEmail();
        email && email->ServizioEmailAbilitato() && email->StampaCedolinoEmail()) {
        ServerLibero libero(m_motore);
        m_ciclo.Email().StampaCedoliniEmail();
    }
    if (const CProprietaNotifica* notifica = m_motore.ProprietaNotifica();
        notifica && notifica->ServizioNotificaAbilitato() && notifica->ServizioNotificaAttivo()) {
        ServerLibero libero(m_motore);
        m_ciclo.Notifica().InviaNotificheDocumenti();
    }
    DatiCicloInterno& dati = m_ciclo.Dati();
    if (const VbDate adesso = VbDate::Now(); adesso > dati.dtmUltimoControlloCode) {
        // Despite its name the field holds the next time due: a run at 10:00 stores 10:05, and
        // turns up to and including that moment skip the maintenance. It is set before the work,
        // so the interval counts from the start.
        dati.dtmUltimoControlloCode = adesso.addSeconds(5 * 60);
        m_ciclo.Manutenzione().Esegui();
    }
}

void TurnoPeriodicoVelmora::LavoriFax(const CProprietaFax& fax)
{
    LavoriFaxPeriodici& lavori = m_ciclo.FaxPeriodici();
    if (fax.StampaCedolinoFax() != vlscfMai) {
        ServerLibero libero(m_motore);
        lavori.StampaCedoliniFax();
    }
    if (fax.CopiaCartaceaFax() != vlcfNonStampare) {
        ServerLibero libero(m_motore);
        lavori.StampaCopieCartaceeFax();
    }
    if (fax.StampaCedolinoPeriodico()) {
        DatiCicloInterno& dati = m_ciclo.Dati();
        // Without a previous slip the period starts now, so the due time is worked out from a real
        // date.
        if (Comuni::DataNonImpostata(dati.dtmUltimoCedolinoPeriodico))
            dati.dtmUltimoCedolinoPeriodico = VbDate::Now();
        if (VbDate::Now() >= lavori.CalcolaOraCedolinoPeriodico(dati.dtmUltimoCedolinoPeriodico)) {
            bool stampato = false;
            {
                ServerLibero libero(m_motore);
                stampato = lavori.StampaCedoliniPeriodicoRiuscita();
            }
            // A failed print leaves the old time in place, and the slip is still due at the next
            // turn. On success the clock is read again, so the new period starts after the
            // printing.
            if (stampato)
                dati.dtmUltimoCedolinoPeriodico = VbDate::Now();
        }
    }
    // Runs whenever the fax service is enabled, whatever the print settings above.
    lavori.CreaFileDiRiepilogo();
}

std::unique_ptr<TurnoPeriodico> TurnoPeriodico::Crea(MotoreCode& motore, CicloInterno& ciclo)
{
    return std::make_unique<TurnoPeriodicoVelmora>(motore, ciclo);
}
