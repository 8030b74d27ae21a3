#pragma once

#include "engine/document/CContainer.h"

#include <memory>

class ObjVelmora;

// The notification service settings, as far as the cycle's guards read them. The service itself and its error
// code are not built yet: nothing is sent.
class CProprietaNotifica {
public:
    CProprietaNotifica() = default;

    bool ServizioNotificaAbilitato() const { return m_servizioNotificaAbilitato; }
    void setServizioNotificaAbilitato(bool valore) { m_servizioNotificaAbilitato = valore; }
    bool ServizioNotificaAttivo() const { return m_servizioNotificaAttivo; }
    void setServizioNotificaAttivo(bool valore) { m_servizioNotificaAttivo = valore; }

private:
    friend class ObjVelmora;

    void setContainer_ObjVelmora(ObjVelmora* engine);

    std::shared_ptr<CContainer> m_container;
    bool m_servizioNotificaAbilitato = false;
    bool m_servizioNotificaAttivo = true;
};
