/*
 * Owns the current fax-modem object and keeps the component's shared pointer in step with it:
 * Reset replaces the object and publishes the new one, the destructor frees it, and both clear the
 * pointer first.
 */
#include "components/faxmodem/ObjAppFaxModem.h"

#include "common/Versione.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/StatoComponente.h"

ObjAppFaxModem::ObjAppFaxModem() = default;

ObjAppFaxModem::~ObjAppFaxModem()
{
    StatoComponente::setFaxModemCorrente(nullptr);
    m_faxModem.reset();
}

std::unique_ptr<ObjAppFaxModem> ObjAppFaxModem::Crea()
{
    return std::make_unique<ObjAppFaxModem>();
}

QString ObjAppFaxModem::Versione() const
{
    return Versione::Testo();
}

void ObjAppFaxModem::Reset()
{
    StatoComponente::setFaxModemCorrente(nullptr);
    m_faxModem.reset();
    m_faxModem = std::make_unique<ObjFaxModem>();
    StatoComponente::setFaxModemCorrente(m_faxModem.get());
}
