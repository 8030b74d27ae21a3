#pragma once

class TelvinoFaxModem;

// What the whole component shares: the current fax-modem object, whose status properties the fax control's
// handlers set.
namespace StatoComponente {

TelvinoFaxModem* FaxModemCorrente();
void setFaxModemCorrente(TelvinoFaxModem* faxModem);

} // namespace StatoComponente
