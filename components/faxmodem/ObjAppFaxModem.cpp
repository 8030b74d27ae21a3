#include "components/faxmodem/ObjAppFaxModem.h"

#include "components/faxmodem/FaxModemNonDisponibile.h"

std::unique_ptr<ObjAppFaxModem> ObjAppFaxModem::Crea()
{
    return std::make_unique<FaxModemNonDisponibile>();
}
