#pragma once

class ObjFaxModem;

// What the whole component shares: the window-loaded flag and the current fax-modem object, whose status
// properties the host window's handlers set.
namespace StatoComponente {

bool FinestraCaricata();
void setFinestraCaricata(bool caricata);
ObjFaxModem* FaxModemCorrente();
void setFaxModemCorrente(ObjFaxModem* faxModem);

} // namespace StatoComponente
