/*
 * Passes each fax job on to the fax settings or the fax list, asking the engine for them at every
 * call instead of keeping a pointer.
 */
#include "engine/channels/MotoreFax.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"

// The fax jobs of the periodic turn: receipts, paper copies, the periodic receipt and the fax summary.
class LavoriFaxPeriodiciVelmora final : public LavoriFaxPeriodici {
public:
    explicit LavoriFaxPeriodiciVelmora(MotoreFax& motore) : m_motore(motore) {}

    void StampaCedoliniFax() override
    {
        if (CProprietaFax* fax = m_motore.ProprietaFax())
            fax->StampaCedoliniFax();
    }
    void StampaCopieCartaceeFax() override
    {
        if (CProprietaFax* fax = m_motore.ProprietaFax())
            fax->StampaCopieCartaceeFax();
    }
    VbDate CalcolaOraCedolinoPeriodico(const VbDate& dtmUltimaStampa) override
    {
        // Null settings give a date that never comes due, so callers need no separate test for a
        // missing fax service.
        const CProprietaFax* fax = m_motore.ProprietaFax();
        return fax ? fax->CalcolaOraCedolinoPeriodico(dtmUltimaStampa) : VbDate(2958465.0);
    }
    bool StampaCedoliniPeriodicoRiuscita() override
    {
        CProprietaFax* fax = m_motore.ProprietaFax();
        // False covers both cases: no fax settings, or a print that did not succeed.
        return fax && fax->StampaCedoliniPeriodico();
    }
    void CreaFileDiRiepilogo() override
    {
        if (ColListaFax* lista = m_motore.ListaFax())
            lista->CreaFileDiRiepilogo();
    }

private:
    // Borrowed, not owned: the engine must outlive this object.
    MotoreFax& m_motore;
};

std::unique_ptr<LavoriFaxPeriodici> LavoriFaxPeriodici::Crea(MotoreFax& motore)
{
    return std::make_unique<LavoriFaxPeriodiciVelmora>(motore);
}
