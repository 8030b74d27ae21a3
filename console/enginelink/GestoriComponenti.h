#pragma once

#include "common/LogTipiEventi.h"
#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"

#include <QString>

class BlocchiGestore;
class objInfoSystem;
struct Settaggi;

// The main window's handlers of its other components: the FTP client and server lines of the monitor, the
// summary file the FTP client sends, the log line of the status band and the CPU and memory gauges.
class GestoriComponenti {
public:
    GestoriComponenti(BlocchiGestore& blocchi, const Settaggi& settaggi);

    void mobjctFTPClientServer_FTPClientGeneraFileRiepilogo(QString& FileDiRiepilogo);
    void mobjctFTPClientServer_FTPClientServerChangeStatus(const ObjFTPClientServer& client);
    void mobjctFTPClientServer_FTPClientServerError(enmFTPClientServerError CodiceErrore);
    void mobjctFTPClientServer_FTPClientServerProgress(const QString& Descrizione, qint16 MinValue, qint16 MaxValue,
                                                       qint16& CurrentValue);
    void mobjctFTPServer_ObjFTPServerConnessione(qint32 NumeroConnessioniAttive);
    void mobjctFTPServer_ObjFTPServerError(enmFTPServerError CodiceErrore);
    void mobjctFTPServer_ObjFTPServerStatoServer(const objFTPServer& server);
    void mobjctLog_ObjLogsAventoAccodato(const QString& strLogBuffer, LogTipiEventi lgmTipoEvento);
    void mobjInfoSistema_Aggiornamento(const objInfoSystem& info, qint32 CpuUsataPrc);

private:
    void LineaFtp(const QString& testo);

    BlocchiGestore& m_blocchi;
    const Settaggi& m_settaggi;
};
