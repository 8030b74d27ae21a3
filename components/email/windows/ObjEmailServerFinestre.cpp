/*
 * Gives the e-mail server its windows. Monitor() builds the queue monitor at the first request,
 * fills it with the lines, queue and animation the server already holds, then ties it to the
 * server's signals; later requests get the same window. InstallaFinestre registers the functions
 * that open the windows for the server and for ObjRas.
 */
#include "components/email/ObjEmailServer.h"

#include "common/FinestreOggetto.h"
#include "components/dialup/ObjRas.h"
#include "components/email/windows/frmShowPostrel.h"
#include "components/log/ObjLogs.h"

QWidget* ObjEmailServer::VisualizzaLog(bool blnMostraFinestra, bool FinestraSplitter)
{
    if (m_objLogs && m_objLogs->LogAttivo())
        return m_objLogs->VisualizzaFinestraLog(blnMostraFinestra, FinestraSplitter);
    return nullptr;
}

frmShowPostrel* ObjEmailServer::Monitor()
{
    if (!m_serverInizializzato)
        return nullptr;
    if (auto* caricato = qobject_cast<frmShowPostrel*>(m_monitor))
        return caricato;
    auto* monitor = new frmShowPostrel();
    // The signals bring only what happens from now on, so the stored lines and the present queue
    // are copied in first.
    for (const QString& riga : m_righeMonitor)
        monitor->AggiungiRigaMonitor(riga);
    monitor->AggiornaMonitor(*m_listaEmail);
    const auto animazione = [monitor](bool animata) {
        if (animata) {
            monitor->MostraTray();
            monitor->AvviaAnimazione();
        } else {
            monitor->FermaAnimazione();
        }
    };
    if (m_trayMonitor)
        animazione(m_animazioneMonitor);
    // The monitor is the context object of these connections: Qt drops them when it is destroyed,
    // so the lambdas never run on a dead window.
    connect(this, &ObjEmailServer::MonitorAggiornato, monitor, [this, monitor] { monitor->AggiornaMonitor(*m_listaEmail); });
    connect(this, &ObjEmailServer::RigaMonitorAggiunta, monitor, &frmShowPostrel::AggiungiRigaMonitor);
    connect(this, &ObjEmailServer::MonitorSvuotato, monitor, &frmShowPostrel::SvuotaMonitor);
    connect(this, &ObjEmailServer::AnimazioneMonitorCambiata, monitor, animazione);
    m_monitor = monitor;
    return monitor;
}

void ObjEmailServer::InstallaFinestre()
{
    // loaded minimised and not shown: its tray icon opens it
    FinestreOggetto<ObjEmailServer>::Installa(
        [](ObjEmailServer& server) { server.Monitor()->setWindowState(Qt::WindowMinimized); });
    FinestreOggetto<ObjRas>::Installa([](ObjRas& ras) { ras.VisualizzaFinestraConnessione(); });
}
