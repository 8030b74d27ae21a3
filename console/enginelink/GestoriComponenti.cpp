/*
 * Turns the events of the FTP client, the FTP server, the log and the system information into
 * texts, bars and pictures of the main window. The FTP events share one label, lblInfoFTP, so the
 * latest one to write replaces what the others showed. FTP lines and the progress bar need the
 * monitor to be on, while tool ticks, the log text and the gauges are written either way. The
 * summary file handler is the exception: it leaves the window alone and answers the FTP client
 * through its parameter.
 */
#include "console/enginelink/GestoriComponenti.h"

#include "components/sysinfo/objInfoSystem.h"
#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/FacciaPrincipale.h"
#include "console/enginelink/ImmaginiConsole.h"
#include "console/enginelink/PubblicazioneFaxInternet.h"
#include "console/startup/Settaggi.h"

#include <QFileInfo>

GestoriComponenti::GestoriComponenti(BlocchiGestore& blocchi, const Settaggi& settaggi)
    : m_blocchi(blocchi), m_settaggi(settaggi)
{
}

// There are three outcomes. If the folder does not exist, the caller's value stays as it was; if
// the folder exists without the file, the answer is a null string; if the file is there, the
// answer is its bare name, without the folder.
void GestoriComponenti::mobjctFTPClientServer_FTPClientGeneraFileRiepilogo(QString& FileDiRiepilogo)
{
    const QString& cartella = m_settaggi.DirectoryPubblicazioneRiepilogo;
    if (!QFileInfo(cartella).isDir())
        return;
    const QString nome = PubblicazioneFaxInternet::NomeRiepilogo();
    FileDiRiepilogo = QFileInfo(cartella + u'/' + nome).isFile() ? nome : QString();
}

void GestoriComponenti::mobjctFTPClientServer_FTPClientServerChangeStatus(const ObjFTPClientServer& client)
{
    // Only an inactive service is reported. When the service is active the label keeps its last
    // text.
    BlocchiGestore::Protetto("mobjctFTPClientServer_FTPClientServerChangeStatus", [&] {
        if (!client.ServizioFTPAttivo())
            LineaFtp(QStringLiteral("Servizio FTP client disattivato"));
    });
}

void GestoriComponenti::mobjctFTPClientServer_FTPClientServerError(enmFTPClientServerError CodiceErrore)
{
    BlocchiGestore::Protetto("mobjctFTPClientServer_FTPClientServerError", [&] {
        if (CodiceErrore != ftpcse_ServizioFTPSospeso)
            return;
        // The line depends on the monitor but the untick below does not, so the tool follows the
        // suspension even when no line is shown.
        LineaFtp(QStringLiteral("Servizio FTP client disattivato"));
        m_blocchi.Faccia().setSpuntato(QStringLiteral("tServizioFTPClient"), false);
    });
}

void GestoriComponenti::mobjctFTPClientServer_FTPClientServerProgress(const QString& Descrizione, qint16 MinValue,
                                                                      qint16 MaxValue, qint16& CurrentValue)
{
    BlocchiGestore::Protetto("mobjctFTPClientServer_FTPClientServerProgress", [&] {
        // One check covers both the label and the bar, so they change together or not at all.
        // CurrentValue is only read, although the event passes it by reference.
        if (!m_blocchi.MonitorAttivo())
            return;
        m_blocchi.Linea(QStringLiteral("lblInfoFTP"), Descrizione);
        m_blocchi.Faccia().setBarra(QStringLiteral("prgbarFTP"), MinValue, MaxValue, CurrentValue, true);
    });
}

void GestoriComponenti::mobjctFTPServer_ObjFTPServerConnessione(qint32 NumeroConnessioniAttive)
{
    BlocchiGestore::Protetto("mobjctFTPServer_ObjFTPServerConnessione", [&] {
        LineaFtp(QStringLiteral("Connessioni aperte: ") + QString::number(NumeroConnessioniAttive));
    });
}

void GestoriComponenti::mobjctFTPServer_ObjFTPServerError(enmFTPServerError CodiceErrore)
{
    BlocchiGestore::Protetto("mobjctFTPServer_ObjFTPServerError", [&] {
        if (CodiceErrore == ftpse_ServizioFTPSospeso)
            LineaFtp(QStringLiteral("Servizio FTP server disattivato"));
    });
}

void GestoriComponenti::mobjctFTPServer_ObjFTPServerStatoServer(const objFTPServer& server)
{
    BlocchiGestore::Protetto("mobjctFTPServer_ObjFTPServerStatoServer", [&] {
        // Both conditions are needed: a server whose service is not active but whose status is
        // fssStart does not get the line.
        if (!server.ServizioFTPServerAttivo() && server.Status() != fssStart)
            LineaFtp(QStringLiteral("Servizio FTP server disattivato"));
    });
}

void GestoriComponenti::mobjctLog_ObjLogsAventoAccodato(const QString& strLogBuffer, LogTipiEventi)
{
    BlocchiGestore::Protetto("mobjctLog_ObjLogsAventoAccodato",
                             [&] { m_blocchi.Faccia().setTestoStrumento(QStringLiteral("tMessaggi"), strLogBuffer); });
}

void GestoriComponenti::mobjInfoSistema_Aggiornamento(const objInfoSystem& info, qint32 CpuUsataPrc)
{
    FacciaPrincipale& faccia = m_blocchi.Faccia();
    // Each percentage is read once and used for both the picture and the text, so the two cannot
    // disagree within one update.
    const qint32 fisica = info.MemoriaFisicaUsataPrc();
    const qint32 paginata = info.MemoriaPaginataUsataPrc();
    // Each gauge has its own base number, and the level is added to it. The bases are 100 apart,
    // so a level must stay below 100 or it would select a picture of the next gauge.
    faccia.setImmagineStrumento(QStringLiteral("tCpu"), ImmaginiConsole::Immagine(30000 + ImmaginiConsole::Livello(CpuUsataPrc)));
    faccia.setImmagineStrumento(QStringLiteral("tMemHw"), ImmaginiConsole::Immagine(30100 + ImmaginiConsole::Livello(fisica)));
    faccia.setImmagineStrumento(QStringLiteral("tMemPg"), ImmaginiConsole::Immagine(30200 + ImmaginiConsole::Livello(paginata)));
    const QString unita = info.UnitaDiMisura()->Descrizione();
    // The last percent sign has no digit after it, so arg leaves it in the text: 42 gives "Uso
    // CPU: 42%".
    faccia.setTestoStrumento(QStringLiteral("tCpu"), QStringLiteral("Uso CPU: %1%").arg(CpuUsataPrc));
    faccia.setTestoStrumento(QStringLiteral("tMemHw"), QStringLiteral("Memoria fisica disponibile %1 su %2 %3. Usata al %4%")
                                                           .arg(info.MemoriaFisicaDisponibile())
                                                           .arg(info.MemoriaFisicaTotale())
                                                           .arg(unita)
                                                           .arg(fisica));
    faccia.setTestoStrumento(QStringLiteral("tMemPg"),
                             QStringLiteral("Memoria paginata disponibile %1 su %2 %3. Usata al %4%")
                                 .arg(info.MemoriaPaginataDisponibile())
                                 .arg(info.MemoriaPaginataTotale())
                                 .arg(unita)
                                 .arg(paginata));
}

// The common way out for the FTP lines that have no bar. It does nothing with the monitor off, and
// its callers run it inside Protetto.
void GestoriComponenti::LineaFtp(const QString& testo)
{
    if (m_blocchi.MonitorAttivo())
        m_blocchi.Linea(QStringLiteral("lblInfoFTP"), testo, false);
}
