/*
 * Joins the server to its monitor window, keeping widget code out of the server's other sources.
 * Monitor builds the window on first use, replays the rows and band the server has kept, then
 * connects the signals so that later changes follow. The server's own record is the source in both
 * cases, so a window opened late shows the same as one present from the start.
 */
#include "components/ftpserver/objFTPServer.h"

#include "common/FinestreOggetto.h"
#include "components/ftpserver/windows/frmMonitor.h"

namespace {

// Writes just the fields that change during a session. Address, time and id are set by NuovaRiga,
// which must have added the row first, or these calls do nothing.
void MostraRiga(frmMonitor& monitor, const objFTPServer::RigaConnessione& riga)
{
    monitor.setIconaRiga(riga.id, riga.icona);
    monitor.setColonnaRiga(riga.id, frmMonitor::Utente, riga.utente);
    monitor.setColonnaRiga(riga.id, frmMonitor::OperazioneSuFile, riga.operazione);
}

// Copies the whole band at each change, whichever field moved, and refreshes the log folder along
// with it. The tray icon is shown on request but not hidden again here: a paused server stops the
// animation and keeps the icon.
void MostraBanda(frmMonitor& monitor, const objFTPServer& server)
{
    const objFTPServer::BandaMonitor& banda = server.Banda();
    monitor.setCartellaLog(server.PercorsoLog());
    monitor.setStatoServer(banda.immagine, banda.stato);
    monitor.setMessaggi(banda.messaggi);
    monitor.setIndirizzo(banda.indirizzo);
    monitor.setPorta(banda.porta);
    monitor.setTrayTip(banda.trayTip);
    if (banda.trayMostrato)
        monitor.MostraTray();
    monitor.AnimaTray(banda.trayAnimato);
    monitor.AggiornaBarraStato();
}

} // namespace

frmMonitor* objFTPServer::Monitor()
{
    if (!m_serverInizializzato)
        return nullptr;
    // The QPointer becomes null when the window is deleted, so the next call builds a new one. It
    // holds a plain QObject, hence the cast.
    if (auto* caricato = qobject_cast<frmMonitor*>(m_monitor))
        return caricato;
    auto* monitor = new frmMonitor();
    // Replayed oldest first, so the window drops rows in the same order as the server. Even the
    // full 41 fit: the last is added when 40 are present, which removes none.
    for (const RigaConnessione& riga : m_righe) {
        monitor->NuovaRiga(riga.id, riga.indirizzo, riga.dataOra);
        MostraRiga(*monitor, riga);
    }
    MostraBanda(*monitor, *this);
    // Passing the window as context object ends the connection when it is destroyed, so the
    // captured pointer is not used afterwards. The same holds for the two connections below.
    connect(this, &objFTPServer::RigaConnessioneAggiunta, monitor, [monitor](const RigaConnessione& riga) {
        monitor->NuovaRiga(riga.id, riga.indirizzo, riga.dataOra);
        MostraRiga(*monitor, riga);
    });
    connect(this, &objFTPServer::RigaConnessioneCambiata, monitor,
            [monitor](const RigaConnessione& riga) { MostraRiga(*monitor, riga); });
    connect(this, &objFTPServer::BandaMonitorCambiata, monitor, [this, monitor] { MostraBanda(*monitor, *this); });
    m_monitor = monitor;
    return monitor;
}

void objFTPServer::InstallaFinestre()
{
    // The returned pointer can be ignored because Monitor keeps it in m_monitor. A server not yet
    // initialised gets no window from this call.
    FinestreOggetto<objFTPServer>::Installa([](objFTPServer& server) { server.Monitor(); });
}
