/*
 * Checks the answers about the summary file and the window changes made by the FTP and log events.
 * The handlers are called directly on a test window, and the FTP checks run once with the monitor
 * on and once with it off, to separate what depends on it from what does not.
 */
#include "console/enginelink/GestoriComponenti.h"

#include "console/enginelink/testsupport/ProvaGestori.h"

#include <gtest/gtest.h>

namespace {

struct ProvaComponenti : ProvaGestori {
    using ProvaGestori::ProvaGestori;
    GestoriComponenti gestori{blocchi, settaggi};
};

} // namespace

TEST(GestoriComponenti, IlFileDiRiepilogoDaInviare)
{
    ProvaComponenti prova;
    // A recognisable starting value shows the difference between an answer left alone and one that
    // was emptied.
    QString risposta = QStringLiteral("come passato");
    prova.settaggi.DirectoryPubblicazioneRiepilogo = prova.motore.cartella.file(QStringLiteral("manca"));
    prova.gestori.mobjctFTPClientServer_FTPClientGeneraFileRiepilogo(risposta);
    EXPECT_EQ(risposta, QStringLiteral("come passato"));
    prova.settaggi.DirectoryPubblicazioneRiepilogo = prova.motore.cartella.path();
    prova.gestori.mobjctFTPClientServer_FTPClientGeneraFileRiepilogo(risposta);
    // The folder now exists but the file does not, so the earlier text must be gone.
    EXPECT_EQ(risposta, QString());
    prova.motore.cartella.scrivi(QStringLiteral("Riepilogo.txt"), "righe");
    prova.gestori.mobjctFTPClientServer_FTPClientGeneraFileRiepilogo(risposta);
    EXPECT_EQ(risposta, QStringLiteral("Riepilogo.txt"));
}

TEST(GestoriComponenti, LeLineeFtpColMonitorAccesoESpento)
{
    for (const bool monitor : {true, false}) {
        SCOPED_TRACE(monitor);
        ProvaComponenti prova(monitor);
        // The tool starts ticked, so the check below proves that the handler cleared it.
        prova.faccia.spuntati[QStringLiteral("tServizioFTPClient")] = true;
        prova.gestori.mobjctFTPClientServer_FTPClientServerError(ftpcse_ServizioFTPSospeso);
        EXPECT_FALSE(prova.faccia.spuntati.value("tServizioFTPClient"));
        EXPECT_EQ(prova.faccia.etichette.value("lblInfoFTP"), monitor ? QStringLiteral("Servizio FTP client disattivato") : QString());
        prova.gestori.mobjctFTPServer_ObjFTPServerConnessione(0);
        EXPECT_EQ(prova.faccia.etichette.value("lblInfoFTP"), monitor ? QStringLiteral("Connessioni aperte: 0") : QString());
        qint16 valore = 5;
        prova.gestori.mobjctFTPClientServer_FTPClientServerProgress(QStringLiteral("Invio"), 0, 10, valore);
        EXPECT_EQ(valore, 5);
        // The default of -1 stands for a bar never written. With the monitor on, 5 in a range from
        // 0 to 10 arrives as 5, not as a percentage.
        EXPECT_EQ(prova.faccia.barre.value("prgbarFTP", -1), monitor ? 5.0f : -1.0f);
        prova.gestori.mobjctFTPServer_ObjFTPServerError(ftpse_ServizioFTPSospeso);
        // Unlike the client's suspension, the server's touches no tool.
        EXPECT_FALSE(prova.faccia.spuntati.contains("tServizioFTPServer"));
        // the log line reaches the status band either way
        prova.gestori.mobjctLog_ObjLogsAventoAccodato(QStringLiteral("riga"), lgmErrore);
        EXPECT_EQ(prova.faccia.testi.value("tMessaggi"), QStringLiteral("riga"));
    }
}
