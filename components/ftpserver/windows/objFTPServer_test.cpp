/*
 * Exercises objFTPServer from the caller's side together with frmMonitor, the window that shows
 * its state. The first test drives a bare server through its life; the others use a Portalba
 * object, whose server is ready to start and whose lists and log record what it reported. Real
 * sockets on the loopback addresses produce the sessions, so results arrive asynchronously and the
 * tests wait with Attendi before they read counters or rows. Expected failures are caught by
 * NumeroErrore, which gives the error number and, on request, its text.
 */
#include "components/ftpserver/objFTPServer.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"
#include "components/ftpserver/testsupport/ProvaPortalba.h"
#include "components/ftpserver/windows/frmMonitor.h"
#include "platform/ftp/testsupport/ControlloFtp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

using namespace ProvaPortalba;

// Follows one server through its phases in order: not initialised, initialised, paused,
// terminated. Each phase allows different calls, so the steps can't be reordered.
TEST(objFTPServer, InizializzazioneEImpostazioniControllate)
{
    CartellaTemporanea lavoro;
    objFTPServer server;
    QString descrizione;
    EXPECT_EQ(server.StatusDesc(), QStringLiteral("Server disattivo"));
    EXPECT_TRUE(server.ServizioFTPServerAttivo());
    // Before InizializzaServer the state can be read, but changing the status or the service
    // switch raises 440.
    EXPECT_EQ(NumeroErrore([&] { server.setStatus(fssStart); }, &descrizione), 440);
    EXPECT_EQ(descrizione, QStringLiteral("Il server non è stato inizializzato"));
    EXPECT_EQ(NumeroErrore([&] { server.setServizioFTPServerAttivo(false); }), 440);
    // A missing folder raises 76 and leaves the server uninitialised: the next call, with a good
    // folder, goes through instead of raising the 440 of a second initialisation.
    EXPECT_EQ(NumeroErrore([&] { server.InizializzaServer(lavoro.file(QStringLiteral("manca"))); }), 76);
    // The trailing slash is dropped from the stored path, and the log folder defaults to Logs
    // below it.
    server.InizializzaServer(lavoro.path() + u'/');
    EXPECT_EQ(server.PercorsoApplicazione(), lavoro.path());
    EXPECT_EQ(server.PercorsoLog(), lavoro.path() + QStringLiteral("/Logs"));
    EXPECT_EQ(NumeroErrore([&] { server.InizializzaServer(lavoro.path()); }, &descrizione), 440);
    EXPECT_EQ(descrizione, QStringLiteral("Server già inizializzato"));
    EXPECT_EQ(server.Versione(), QStringLiteral("01.00.00"));

    EXPECT_EQ(NumeroErrore([&] { server.setPercorsoRoot(lavoro.file(QStringLiteral("manca"))); }), 76);
    EXPECT_EQ(NumeroErrore([&] { server.setPercorsoLog(lavoro.file(QStringLiteral("manca"))); }), 76);
    server.setPercorsoRoot(lavoro.path() + u'/');
    EXPECT_EQ(server.PercorsoRoot(), lavoro.path());
    // An empty root is accepted and stays empty, while an empty log path goes back to the default
    // Logs folder.
    server.setPercorsoRoot(QString());
    EXPECT_EQ(server.PercorsoRoot(), QString());
    server.setPercorsoLog(QString());
    EXPECT_EQ(server.PercorsoLog(), lavoro.path() + QStringLiteral("/Logs"));
    server.setPort(0);
    // Pausing is enough to lock the settings below, even though this server was never started.
    server.setStatus(fssPause);

    // A case with number 0 and an empty text is an action that must go through without an error.
    struct Caso { std::function<void()> azione; long numero; const char* descrizione; };
    // Root, address and port are refused with 445 once the server has left its initial state; the
    // log folder may still change.
    const Caso casi[] = {
        {[&] { server.setPercorsoRoot(lavoro.path()); }, 445, "Impossibile impostare il percorso a server avviato"},
        {[&] { server.setLocalAdress(QStringLiteral("127.0.0.1")); }, 445,
         "Impossibile impostare l'indirizzo locale a server avviato"},
        {[&] { server.setPort(2121); }, 445, "Impossibile impostare la porta a server avviato"},
        {[&] { server.setPercorsoLog(lavoro.path()); }, 0, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // Emptied at each turn, so the case that raises nothing isn't compared with the text of
        // the one before.
        descrizione.clear();
        EXPECT_EQ(NumeroErrore(c.azione, &descrizione), c.numero);
        EXPECT_EQ(descrizione, QString::fromUtf8(c.descrizione));
    }
    EXPECT_EQ(server.PercorsoLog(), lavoro.path());
    // The refused setPort(2121) left the earlier value in place.
    EXPECT_EQ(server.Port(), 0);
    server.TerminaServer();
    // Termination changes the description and takes the monitor away, but Status still gives the
    // last value set.
    EXPECT_EQ(server.StatusDesc(), QStringLiteral("Server non inizializzato"));
    EXPECT_EQ(server.Status(), fssPause);
    EXPECT_EQ(server.Monitor(), nullptr);
}

// Checks each change of state in three places: the server's own description and port, the
// monitor's texts and images, and the list of states notified. The order matters, since the final
// lists hold the whole history.
TEST(objFTPServer, TransizioniDiStatoEServizio)
{
    Portalba p;
    QList<int> errori;
    QObject::connect(&p.server, &objFTPServer::ObjFTPServerError, [&](enmFTPServerError e) { errori << e; });
    frmMonitor* monitor = p.server.Monitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->TestoStatoServer(), QStringLiteral("Servizio disattivato"));
    EXPECT_EQ(monitor->TestoMessaggi(), QStringLiteral("Connessioni aperte: 0"));
    EXPECT_EQ(monitor->TrayTip(), QStringLiteral("Servzio 'FTP server' disattivato"));

    p.server.setStatus(fssStart);
    EXPECT_EQ(p.server.StatusDesc(), QStringLiteral("Server attivo"));
    // The configured port is 0, which lets the system pick a free one. PortaInAscolto gives the
    // port really in use, while the monitor goes on showing the configured 0.
    EXPECT_NE(p.server.PortaInAscolto(), 0);
    EXPECT_EQ(monitor->ImmagineStatoServer(), 102);
    EXPECT_EQ(monitor->TestoStatoServer(), QStringLiteral("Servizio attivato"));
    EXPECT_EQ(monitor->TestoIndirizzo(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(monitor->TestoPorta(), QStringLiteral("0"));
    EXPECT_EQ(monitor->TrayTip(), QStringLiteral("Servizio 'FTP server' attivato"));
    EXPECT_TRUE(monitor->TrayAnimato());
    p.server.setStatus(fssStart);  // the same value: nothing
    EXPECT_EQ(p.stati, QList<int>{fssStart});

    p.server.setStatus(fssStop);
    EXPECT_EQ(p.server.StatusDesc(), QStringLiteral("Server in pausa"));
    // PortaInAscolto goes back to 0 when nothing is listening.
    EXPECT_EQ(p.server.PortaInAscolto(), 0);
    EXPECT_EQ(monitor->ImmagineStatoServer(), 103);
    EXPECT_EQ(monitor->TrayTip(), QStringLiteral("Servizio 'FTP server' in pausa"));
    EXPECT_FALSE(monitor->TrayAnimato());

    p.server.setServizioFTPServerAttivo(false);
    p.server.setServizioFTPServerAttivo(false);  // unchanged: no event
    // With the service switched off, a start opens no port and the description stays on pause.
    // Switching the service on is then enough to bring the server up, without another setStatus.
    p.server.setStatus(fssStart);
    EXPECT_EQ(p.server.StatusDesc(), QStringLiteral("Server in pausa"));
    EXPECT_EQ(p.server.PortaInAscolto(), 0);
    p.server.setServizioFTPServerAttivo(true);
    EXPECT_EQ(p.server.StatusDesc(), QStringLiteral("Server attivo"));
    EXPECT_NE(p.server.PortaInAscolto(), 0);
    // Three states and one error for the whole run: neither the repeated start nor the repeated
    // switching off added an entry.
    EXPECT_EQ(p.stati, (QList<int>{fssStart, fssStop, fssStart}));
    EXPECT_EQ(errori, QList<int>{ftpse_ServizioFTPSospeso});
    EXPECT_TRUE(p.Log().contains(QStringLiteral("Servizio 'FTP server' attivato")));
}

// Two starts that can't listen, one on a port already taken and one on an address whose first
// number exceeds 255. Status keeps the requested fssStart, so the description, the image and the
// log are what tell that the server isn't running.
TEST(objFTPServer, UnAvvioCheNonPuoAscoltareNonSiDiceAttivo)
{
    QTcpServer occupante;
    // Port 0 makes the system choose a free port, which stays taken for as long as occupante
    // lives.
    ASSERT_TRUE(occupante.listen(QHostAddress::LocalHost, 0));
    struct Caso { QString indirizzo; int porta; };
    const Caso casi[] = {{QStringLiteral("127.0.0.1"), occupante.serverPort()}, {QStringLiteral("300.1.2.3"), 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        // A new server for each case, so the log checks below see only that case's start.
        Portalba p;
        p.server.setLocalAdress(c.indirizzo);
        p.server.setPort(c.porta);
        p.server.setStatus(fssStart);
        EXPECT_EQ(p.server.StatusDesc(), QStringLiteral("Server disattivo"));
        EXPECT_EQ(p.server.Monitor()->ImmagineStatoServer(), 101);
        EXPECT_EQ(p.server.Status(), fssStart);
        EXPECT_TRUE(p.Log().contains(QStringLiteral("Servizio 'FTP server' non avviato: ")));
        EXPECT_FALSE(p.Log().contains(QStringLiteral("Servizio 'FTP server' attivato")));
    }
}

// Five sessions, each with a different ending, are followed first while open and then after
// closing. Rows are looked up by session number, which starts at 1, whereas the tree's items start
// at 0: session 3 is topLevelItem(2).
TEST(objFTPServer, RigheDelleSessioni)
{
    Portalba p;
    p.server.setStatus(fssStart);
    frmMonitor* monitor = p.server.Monitor();
    auto riga = [&](int n) { return QString::number(n); };

    auto buono = p.Client();  // 1: logged in, then QUIT -> 3
    ASSERT_TRUE(buono->Login(Utente, Segreta));
    auto caduto = p.Client();  // 2: logged in, link dropped -> 5
    ASSERT_TRUE(caduto->Login(Utente, Segreta));
    auto rifiutato = p.Client();  // 3: refused, then QUIT -> 6
    EXPECT_FALSE(rifiutato->Login(QStringLiteral("VELMORA"), Segreta));
    auto rifiutatoCaduto = p.Client();  // 4: refused, dropped -> 7
    EXPECT_FALSE(rifiutatoCaduto->Login(Utente, QStringLiteral("no")));
    auto muto = p.Client(QStringLiteral("127.0.0.2"));  // 5: never logged in, dropped -> 4
    // The last client sends nothing that would confirm its arrival, so the test waits until five
    // openings have been reported.
    ASSERT_TRUE(Attendi([&] { return p.aperte.size() == 5; }));
    EXPECT_EQ(p.server.ConnessioniAttive(), 5);
    EXPECT_EQ(monitor->TestoMessaggi(), QStringLiteral("Connessioni aperte: 5 - Accessi falliti: 2 - Rifiuti: 0"));
    // Icons of open sessions: 2 when logged in, 4 after a refused login, 1 when no login was
    // tried.
    EXPECT_EQ(monitor->IconaRiga(riga(1)), 2);
    EXPECT_EQ(monitor->IconaRiga(riga(3)), 4);
    EXPECT_EQ(monitor->IconaRiga(riga(5)), 1);
    const QTreeWidget* lista = monitor->lstvwConnessioni();
    EXPECT_EQ(lista->topLevelItem(2)->text(frmMonitor::Utente), QStringLiteral("VELMORA"));
    EXPECT_EQ(lista->topLevelItem(0)->text(frmMonitor::IndirizzoIP), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(lista->topLevelItem(0)->toolTip(0), QStringLiteral("Connesso"));

    // Two names that differ only in case, fetched one after the other.
    p.lavoro.scrivi(QStringLiteral("Pubblica/Riepilogo.txt"), "r");
    p.lavoro.scrivi(QStringLiteral("Pubblica/riepilogo.txt"), "r");
    for (const char* nome : {"Riepilogo.txt", "riepilogo.txt"}) {
        QTcpSocket dati;
        // The data connection is opened before RETR is sent, on the port that passive mode gave
        // for this transfer.
        dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(buono->Passivo()));
        ASSERT_TRUE(dati.waitForConnected(3000));
        buono->Comando(QByteArray("RETR ") + nome);
        // RETR is answered once before and once after the transfer. The second reply is taken up
        // here, or the next command would find it in place of its own.
        buono->Risposta();
    }
    buono->Comando("RNFR Riepilogo.txt");
    buono->Comando("RNTO _Riepilogo.txt");
    buono->Comando("QUIT");
    rifiutato->Comando("QUIT");
    // Destroying a client drops its link without a QUIT, which is what sets sessions 2, 4 and 5
    // apart from 1 and 3.
    caduto.reset();
    rifiutatoCaduto.reset();
    muto.reset();
    ASSERT_TRUE(Attendi([&] { return p.chiuse.size() == 5; }));
    // The value reported at a closing is the number of connections still open, so the last one is
    // 0.
    EXPECT_EQ(p.chiuse.last(), 0);
    EXPECT_EQ(p.server.ConnessioniAttive(), 0);
    // Final icons in order of session. Session 3, for example, goes from 4 while open to 6 after
    // its QUIT, and session 5 from 1 to 4.
    const int attese[] = {3, 5, 6, 7, 4};
    const char* suggerimenti[] = {"Connessione chiusa", "Connessione persa per inattività", "Connessione fallita e chiusa",
                                  "Connessione fallita e persa per inattività", "Connessione fallita"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(monitor->IconaRiga(riga(i + 1)), attese[i]);
        EXPECT_EQ(lista->topLevelItem(i)->toolTip(0), QString::fromUtf8(suggerimenti[i]));
    }
    // The row keeps the name used by the last file operation, here the target of the rename.
    EXPECT_EQ(lista->topLevelItem(0)->text(frmMonitor::OperazioneSuFile), QStringLiteral("_Riepilogo.txt"));
}

// Three groups of 14 make 42 sessions, one more than the list holds. The oldest row is the one
// that goes.
TEST(objFTPServer, QuarantunoRigheAlPiu)
{
    Portalba p;
    p.server.setStatus(fssStart);
    for (int gruppo = 0; gruppo < 3; ++gruppo) {
        // Each group is closed before the next one opens, so at most 14 clients are connected at
        // once. Spread over four addresses, that is at most four from any one of them.
        std::vector<std::unique_ptr<ControlloFtp>> client;
        for (int i = 0; i < 14; ++i)
            client.push_back(p.Client(QStringLiteral("127.0.0.%1").arg(1 + i % 4)));
        ASSERT_TRUE(Attendi([&] { return p.aperte.size() == (gruppo + 1) * 14; }));
        client.clear();
        ASSERT_TRUE(Attendi([&] { return p.chiuse.size() == (gruppo + 1) * 14; }));
    }
    EXPECT_EQ(p.server.Monitor()->lstvwConnessioni()->topLevelItemCount(), 41);
    // Session 1 has lost its row and gives 0; session 2 is still listed, with the icon of a
    // session closed without a login.
    EXPECT_EQ(p.server.Monitor()->IconaRiga(QStringLiteral("1")), 0);
    EXPECT_EQ(p.server.Monitor()->IconaRiga(QStringLiteral("2")), 4);
    // 14, not 42: an opening reports the connections open at that moment, not the total so far.
    EXPECT_EQ(p.aperte.last(), 14);
}

// The rules come from the component's settings at each start, and what they turn away is counted in the
// status band beside the open connections.
TEST(objFTPServer, RegoleDalleImpostazioniERifiutiContati)
{
    Portalba p;
    {
        // The inner scope destroys the QSettings object, which writes its values out before the
        // server starts and reads them.
        QSettings impostazioni(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Portalba"));
        impostazioni.setValue(QStringLiteral("SessioniPerIndirizzo"), 2);
        impostazioni.setValue(QStringLiteral("SecondiPerAccesso"), 2);
        impostazioni.setValue(QStringLiteral("RitardoAccessoFallito"), QStringLiteral("mezzo"));  // not a number: 1 s
    }
    p.server.setStatus(fssStart);
    frmMonitor* monitor = p.server.Monitor();
    auto primo = p.Client();
    auto secondo = p.Client();
    ASSERT_TRUE(Attendi([&] { return p.aperte.size() == 2; }));
    // Comes from the same address as the first two, so it exceeds the limit of two sessions and is
    // greeted with 421.
    ControlloFtp terzo;
    ASSERT_TRUE(terzo.Connetti(p.server.PortaInAscolto()));
    EXPECT_TRUE(terzo.Risposta().startsWith(QLatin1String("421")));
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_FALSE(secondo->Login(Utente, QStringLiteral("no")));
    // The wait shows the one-second delay after a failed login. The lower bound leaves some slack
    // for timers, and the upper one stays below the two seconds allowed for logging in.
    EXPECT_GE(tempo.elapsed(), 900);
    EXPECT_LT(tempo.elapsed(), 1900);
    ASSERT_TRUE(Attendi([&] { return p.chiuse.size() == 2; }));  // both past their two seconds for the login
    // The three refusals are the connection turned away with 421 and the two sessions that ran out
    // of time; the wrong password counts only as a failed login.
    EXPECT_EQ(monitor->TestoMessaggi(), QStringLiteral("Connessioni aperte: 0 - Accessi falliti: 1 - Rifiuti: 3"));
}

// Pins down which files the clean-up deletes: the name has to match in prefix, date and extension,
// and the date has to be at least seven days old.
TEST(objFTPServer, PulisciLogTieneUnaSettimana)
{
    Portalba p;
    const QDate oggi = QDate::currentDate();
    // Builds names such as Dart05032024.log for 5 March 2024; the other arguments vary the prefix
    // and the extension.
    auto nome = [](const QDate& d, const char* prima = "Dart", const char* dopo = ".log") {
        return QString::fromLatin1(prima) + d.toString(QStringLiteral("ddMMyyyy")) + QString::fromLatin1(dopo);
    };
    struct Caso { QString file; bool resta; };
    // The limit lies between six days, kept, and seven days, deleted. Case makes no difference to
    // the match. A day 32 is no date, so that file stays, as do old files with another extension
    // or prefix.
    const Caso casi[] = {
        {nome(oggi.addDays(-7)), false},
        {nome(oggi.addDays(-30), "DART", ".LOG"), false},
        {nome(oggi.addDays(-6)), true},
        {nome(oggi), true},
        {QStringLiteral("Dart32012020.log"), true},
        {nome(oggi.addDays(-30), "Dart", ".txt"), true},
        {nome(oggi.addDays(-30), "Portalba"), true},
    };
    const QString cartella = p.server.PercorsoLog();
    for (const auto& c : casi)
        p.lavoro.scrivi(QStringLiteral("Logs/") + c.file, "x");
    p.server.PulisciLog();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(QFile::exists(cartella + u'/' + c.file), c.resta);
    }
}

// The pane has to follow the server's current log folder, so today's file is put in a folder set
// after the server was created. The file is read when the pane opens, not while it stays open.
TEST(frmMonitor, PannelloDelLogDallaCartellaDelServerEChiusuraCheNasconde)
{
    Portalba p;
    CartellaTemporanea altrove;
    const QString oggi = QStringLiteral("Dart") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
    altrove.scrivi(oggi, "riga <b>uno</b>\r\n");
    p.server.setPercorsoLog(altrove.path());
    frmMonitor* monitor = p.server.Monitor();
    monitor->VisualizzaLog(true);
    EXPECT_TRUE(monitor->LogVisibile());
    // The tags appear as plain text instead of being interpreted, and the line end is reduced to a
    // single newline.
    EXPECT_EQ(monitor->TestoLog(), QStringLiteral("riga <b>uno</b>\n"));
    altrove.scrivi(oggi, "riga due\r\n");
    monitor->VisualizzaLog(true);  // already open: not read again
    EXPECT_EQ(monitor->TestoLog(), QStringLiteral("riga <b>uno</b>\n"));
    monitor->VisualizzaLog(false);
    EXPECT_FALSE(monitor->LogVisibile());
    // Closing and reopening the pane is what brings in the rewritten file.
    monitor->VisualizzaLog(true);
    EXPECT_EQ(monitor->TestoLog(), QStringLiteral("riga due\n"));

    // the tool toggles the pane
    QAction* tLogServer = monitor->findChild<QAction*>(QStringLiteral("tLogServer"));
    ASSERT_NE(tLogServer, nullptr);
    // The pane is open at this point, so the first trigger closes it and the second opens it
    // again.
    tLogServer->trigger();
    EXPECT_FALSE(monitor->LogVisibile());
    tLogServer->trigger();
    EXPECT_TRUE(monitor->LogVisibile());

    monitor->show();
    monitor->close();
    // Closing doesn't destroy the monitor. It hides where a system tray exists to bring it back
    // from, and otherwise is minimised so that it stays within reach.
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable() ? monitor->isHidden() : monitor->isMinimized());
    EXPECT_NE(p.server.Monitor(), nullptr);
}
