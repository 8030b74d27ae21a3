#include "components/faxmodem/StatoComponente.h"

#include <atomic>

namespace {

std::atomic<bool> finestraCaricata {false};
std::atomic<ObjFaxModem*> faxModemCorrente {nullptr};

} // namespace

namespace StatoComponente {

bool FinestraCaricata()
{
    return finestraCaricata.load();
}

void setFinestraCaricata(bool caricata)
{
    finestraCaricata = caricata;
}

ObjFaxModem* FaxModemCorrente()
{
    return faxModemCorrente.load();
}

void setFaxModemCorrente(ObjFaxModem* faxModem)
{
    faxModemCorrente = faxModem;
}

} // namespace StatoComponente
