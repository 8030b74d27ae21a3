/*
 * Creates, replaces and destroys the fax-modem object, publishing it through StatoComponente for
 * the rest of the component.
 */
#include "components/faxmodem/TelvinoAppFaxModem.h"

#include "common/Versione.h"
#include "components/faxmodem/TelvinoFaxModem.h"
#include "components/faxmodem/StatoComponente.h"

TelvinoAppFaxModem::TelvinoAppFaxModem() = default;

TelvinoAppFaxModem::~TelvinoAppFaxModem()
{
    StatoComponente::setFaxModemCorrente(nullptr);
    m_faxModem.reset();
}

std::unique_ptr<ObjAppFaxModem> ObjAppFaxModem::Crea()
{
    return std::make_unique<TelvinoAppFaxModem>();
}

QString TelvinoAppFaxModem::Versione() const
{
    return Versione::Testo();
}

void TelvinoAppFaxModem::Reset()
{
    // Unpublished before it is destroyed, so a later reader gets null, not a dying object; the new
    // one is published only once built.
    StatoComponente::setFaxModemCorrente(nullptr);
    m_faxModem.reset();
    m_faxModem = std::make_unique<TelvinoFaxModem>();
    StatoComponente::setFaxModemCorrente(m_faxModem.get());
}
