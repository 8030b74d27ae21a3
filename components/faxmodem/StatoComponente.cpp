#include "components/faxmodem/StatoComponente.h"

#include <atomic>

namespace {

std::atomic<bool> finestraCaricata {false};
std::atomic<TelvinoFaxModem*> faxModemCorrente {nullptr};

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

TelvinoFaxModem* FaxModemCorrente()
{
    return faxModemCorrente.load();
}

void setFaxModemCorrente(TelvinoFaxModem* faxModem)
{
    faxModemCorrente = faxModem;
}

} // namespace StatoComponente
