/*
 * Keeps one atomic, non-owning pointer for the whole process, null until set, readable from
 * another thread without a lock.
 */
#include "components/faxmodem/StatoComponente.h"

#include <atomic>

namespace {

std::atomic<TelvinoFaxModem*> faxModemCorrente {nullptr};

} // namespace

namespace StatoComponente {

TelvinoFaxModem* FaxModemCorrente()
{
    return faxModemCorrente.load();
}

void setFaxModemCorrente(TelvinoFaxModem* faxModem)
{
    faxModemCorrente = faxModem;
}

} // namespace StatoComponente
