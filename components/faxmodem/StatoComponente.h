#pragma once

class TelvinoFaxModem;

// What the whole component shares: the window-loaded flag and the current fax-modem object, whose status
// properties the host window's handlers set.
namespace StatoComponente {

bool FinestraCaricata();
void setFinestraCaricata(bool caricata);
TelvinoFaxModem* FaxModemCorrente();
void setFaxModemCorrente(TelvinoFaxModem* faxModem);

} // namespace StatoComponente
