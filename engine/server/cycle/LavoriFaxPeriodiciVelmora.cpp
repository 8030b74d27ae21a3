#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"

// The fax jobs of the periodic turn: receipts, paper copies, the periodic receipt and the fax summary.
class LavoriFaxPeriodiciVelmora final : public LavoriFaxPeriodici {
public:
    explicit LavoriFaxPeriodiciVelmora(ObjVelmora& engine) : m_engine(engine) {}

    void StampaCedoliniFax() override
    {
        if (CProprietaFax* fax = m_engine.m_objProprietaFax.get())
            fax->StampaCedoliniFax();
    }
    void StampaCopieCartaceeFax() override
    {
        if (CProprietaFax* fax = m_engine.m_objProprietaFax.get())
            fax->StampaCopieCartaceeFax();
    }
    VbDate CalcolaOraCedolinoPeriodico(const VbDate& dtmUltimaStampa) override
    {
        const CProprietaFax* fax = m_engine.m_objProprietaFax.get();
        return fax ? fax->CalcolaOraCedolinoPeriodico(dtmUltimaStampa) : VbDate(2958465.0);
    }
    bool StampaCedoliniPeriodicoRiuscita() override
    {
        CProprietaFax* fax = m_engine.m_objProprietaFax.get();
        return fax && fax->StampaCedoliniPeriodico();
    }
    void CreaFileDiRiepilogo() override
    {
        if (ColListaFax* lista = m_engine.m_colListaFax.get())
            lista->CreaFileDiRiepilogo();
    }

private:
    ObjVelmora& m_engine;
};

std::unique_ptr<LavoriFaxPeriodici> LavoriFaxPeriodici::Crea(ObjVelmora& engine)
{
    return std::make_unique<LavoriFaxPeriodiciVelmora>(engine);
}
