/*
 * Connects the fax-modem object to its monitor window, made on first request and returned again by
 * later calls.
 */
#include "components/faxmodem/TelvinoFaxModem.h"

#include "common/FinestreOggetto.h"
#include "components/faxmodem/windows/frmShowFaxManJr.h"

frmShowFaxManJr& TelvinoFaxModem::Finestra()
{
    // The cast gives null for an empty m_finestra, which leads to a new window.
    if (auto* caricata = qobject_cast<frmShowFaxManJr*>(m_finestra))
        return *caricata;
    auto* finestra = new frmShowFaxManJr(*this);
    m_finestra = finestra;
    return *finestra;
}

void TelvinoFaxModem::InstallaFinestre()
{
    // loaded minimised and not shown: its tray icon opens it
    FinestreOggetto<TelvinoFaxModem>::Installa(
        [](TelvinoFaxModem& faxModem) { faxModem.Finestra().setWindowState(Qt::WindowMinimized); });
}
