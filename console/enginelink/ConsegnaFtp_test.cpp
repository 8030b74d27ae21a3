/*
 * Follows ".evl" files over FTP into the engine, along both possible routes: a host that uploads
 * to the built-in server, and the client component that fetches from a host. Each test makes a
 * real transfer, with curl or a pyftpdlib peer at the other end, and then gives the received files
 * to a fresh engine through ImportaFileEvl and looks the documents up by key. The FTP components
 * work in this process, so the tests keep the event loop turning while a transfer is under way.
 */
#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/server/ObjVelmora.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Both ends of each transfer use this same pair: the server and curl in the first test, the peer
// and the client in the second.
const QString Utente = QStringLiteral("velmora");
const QString Segreta = QStringLiteral("pw-Segreta");

// Reads a sample document as raw bytes, without text mode, so its line ends stay as stored and the
// size and content comparisons hold. A file that cannot be opened gives an empty array.
QByteArray Fixture(const char* nome)
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/evl/") + QLatin1String(nome));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// A host stores its ".evl" in the built-in server with curl: the folder never shows it before it is whole,
// and the started engine queues its document.
TEST(ConsegnaFtp, UnEvlCaricatoConCurlSiVedeSoloInteroESiImporta)
{
    CartellaTemporanea lavoro;
    QDir(lavoro.path()).mkpath(QStringLiteral("Pubblica"));
    objFTPServer server;
    server.InizializzaServer(lavoro.path());
    server.setPercorsoRoot(lavoro.file(QStringLiteral("Pubblica")));
    server.setLocalAdress(QStringLiteral("127.0.0.1"));
    server.setNomeUtente(Utente);
    server.setPasswordUtente(Segreta);
    // Started only after the root, address and credentials are set, so the first connection
    // already finds them in force.
    server.setStatus(fssStart);
    ASSERT_EQ(server.StatusDesc(), QStringLiteral("Server attivo"));

    // blank lines after the document make the upload last long enough to be watched
    const QByteArray evl = Fixture("fax_1.0.4.evl") + QByteArray(150000, '\r').replace("\r", "\r\n");
    // The source lies beside the public folder and not in it, so the listings below see only what
    // the server writes.
    const QString sorgente = lavoro.scrivi(QStringLiteral("fax.evl"), evl);
    QProcess curl;
    // The padding is 150000 line ends of two bytes, 300000 bytes; at 150k per second the upload
    // lasts about two seconds. As the address ends with a slash, curl adds the local file name and
    // the upload arrives as "fax.evl".
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-sS"), QStringLiteral("--limit-rate"), QStringLiteral("150k"), QStringLiteral("-u"),
                Utente + u':' + Segreta, QStringLiteral("-T"), sorgente,
                QStringLiteral("ftp://127.0.0.1:%1/").arg(server.PortaInAscolto())});
    ASSERT_TRUE(curl.waitForStarted());
    const QString arrivo = lavoro.file(QStringLiteral("Pubblica/fax.evl"));
    int sguardi = 0;
    bool nascostoVisto = false;
    while (curl.state() != QProcess::NotRunning) {
        // The server answers curl from this process's event loop, so without this call the upload
        // would stall. Together with the short wait on curl a round takes some 40 ms at most,
        // about 50 looks in two seconds against the more than 10 required below.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        curl.waitForFinished(20);
        // Once curl has ended there is no transfer left to watch, so this round does not count as
        // a look.
        if (curl.state() == QProcess::NotRunning)
            break;
        const QStringList visibili = QDir(lavoro.file(QStringLiteral("Pubblica"))).entryList({QStringLiteral("*.evl")}, QDir::Files);
        if (!visibili.isEmpty()) {
            EXPECT_EQ(QFile(arrivo).size(), evl.size()) << "a partial .evl was visible";
        }
        // Notes that the folder held one file while no ".evl" was visible, which is the upload
        // under its hidden name.
        nascostoVisto |= QDir(lavoro.file(QStringLiteral("Pubblica"))).entryList(QDir::Files | QDir::Hidden).size() == 1 &&
                         visibili.isEmpty();
        ++sguardi;
    }
    EXPECT_EQ(curl.exitCode(), 0) << curl.readAllStandardError().toStdString();
    EXPECT_GT(sguardi, 10);
    // Without this the size check in the loop could pass merely because nothing had ever been in
    // the folder.
    EXPECT_TRUE(nascostoVisto);
    EXPECT_EQ(lavoro.leggi(QStringLiteral("Pubblica/fax.evl")), evl);
    // Hidden entries are listed too, so a temporary file left behind by the upload would show up
    // here.
    EXPECT_EQ(QDir(lavoro.file(QStringLiteral("Pubblica"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("fax.evl")});

    CartellaTemporanea cartellaMotore;
    ObjVelmora motore;
    motore.InizializzaServer(cartellaMotore.path(), QString(), false);
    // The import is called directly on the delivered file, so the engine's timed cycle is not
    // needed.
    EXPECT_EQ(motore.ImportaFileEvl(arrivo), vleiImportato);
    EXPECT_EQ(motore.ListaDocumenti()->CountDocumenti(), 1);
    EXPECT_NE(motore.ListaDocumenti()->ItemDocumento(QStringLiteral("0FAX104")), nullptr);
    motore.TerminaServer();
}

// The client's cycle, on its timer, fetches the host's ".evl" files into the arrival folder, where the
// engine imports them, and publishes the summary; the events come in their order.
TEST(ConsegnaFtp, IlCicloPortaGliEvlDallHostEPubblicaIlRiepilogo)
{
    CartellaTemporanea host;
    CartellaTemporanea lavoro;
    PeerPyftpdlib peer(host.path(), Utente, Segreta);
    // Without a listening peer the cycle below could only fail or time out, so the test stops
    // here.
    ASSERT_NE(peer.Porta(), 0);
    QDir(host.path()).mkpath(QStringLiteral("uscita"));
    host.scrivi(QStringLiteral("uscita/fax.evl"), Fixture("fax_1.0.4.evl"));
    host.scrivi(QStringLiteral("uscita/stampa.evl"), Fixture("stampa_1.0.4.evl"));
    QDir(lavoro.path()).mkpath(QStringLiteral("Riepiloghi"));
    lavoro.scrivi(QStringLiteral("Riepiloghi/Riepilogo.txt"), "16/12/2026;FAX104;Inviato\r\n");
    // The first transaction receives every ".evl" of the host's "uscita" into Arrivo, the second
    // sends the summary to "entrata". The path mark stands for the working folder given to the
    // client below. Arrivo is not created by the test, so the client has to provide it.
    lavoro.scrivi(QStringLiteral("ListFtp.txt"), "\"Versione:\",\"01.00.00\"\r\n"
                                                 "0,\"Ricezione\",\"uscita/*.evl\",\"<PATH>\\Arrivo\\*.evl\"\r\n"
                                                 "1,\"Invio\",\"entrata/Riepilogo.txt\",\"<PATH>\\Riepiloghi\\Riepilogo.txt\"\r\n");
    QDir(host.path()).mkpath(QStringLiteral("entrata"));

    ObjFTPClientServer client;
    QStringList eventi;
    QObject::connect(&client, &ObjFTPClientServer::FTPClientServerChangeStatus,
                     [&](enmFTPClientServerStatus s) { eventi << QStringLiteral("stato %1").arg(s); });
    QObject::connect(&client, &ObjFTPClientServer::FTPClientServerProgress,
                     [&](const QString& d, qint16, qint16, qint16&) { eventi << d; });
    // The name goes back through the reference argument. The connection is direct, so the slot has
    // run, and the name is set, before the emitting code goes on.
    QObject::connect(&client, &ObjFTPClientServer::FTPClientGeneraFileRiepilogo, [&](QString& nome) {
        eventi << QStringLiteral("riepilogo?");
        nome = QStringLiteral("Riepilogo.txt");
    });
    client.setCartellaProgramma(lavoro.path());
    client.InizializzaServer(lavoro.path());
    client.setHost(peer.Host());
    client.setUser(Utente);
    client.setPassword(Segreta);
    // The working hours cover the whole day, so the cycle starts whatever the time at which the
    // test runs.
    client.setOraInizio0(QStringLiteral("00.00"));
    client.setOraFine0(QStringLiteral("24.00"));
    client.setFileTransazioni(lavoro.file(QStringLiteral("ListFtp.txt")));
    client.setFileSemaforoClient(QStringLiteral("entrata/velmora.sem"));
    client.setIntervalloServer(1);
    // Forgets what the set-up calls may have raised, so that the list begins with the cycle itself
    // and can be compared whole.
    eventi.clear();
    client.setServerInPausa(false);
    QElapsedTimer tempo;
    tempo.start();
    // Waits for the first return to state 0, for 15 seconds at most. The pause that follows keeps
    // the one-second timer from starting another cycle and adding its events to the list.
    while (!eventi.contains(QStringLiteral("stato 0")) && tempo.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    client.setServerInPausa(true);

    const QString h = peer.Host();
    // The whole list is compared, so an extra, missing or displaced event fails the test. The
    // summary is asked for only after both files have been fetched, and the closing line counts
    // two received and one sent.
    EXPECT_EQ(eventi, (QStringList{
                          QStringLiteral("stato 1"),
                          QStringLiteral("Connessione a '") + h + QStringLiteral("' in corso..."),
                          QStringLiteral("Connesso a '") + h + u'\'',
                          QStringLiteral("Recupero file 'fax.evl' dall' host in corso..."),
                          QStringLiteral("Recupero file 'fax.evl' dall' host completato"),
                          QStringLiteral("Recupero file 'stampa.evl' dall' host in corso..."),
                          QStringLiteral("Recupero file 'stampa.evl' dall' host completato"),
                          QStringLiteral("riepilogo?"),
                          QStringLiteral("Disconnesso da '") + h + QStringLiteral("'. File ricevuti: '2'. File inviati: '1'"),
                          QStringLiteral("stato 0"),
                      }))
        << eventi.join(u'\n').toStdString();
    EXPECT_EQ(host.leggi(QStringLiteral("entrata/Riepilogo.txt")), QByteArray("16/12/2026;FAX104;Inviato\r\n"));
    // The fetched files must be gone from the host, or the next cycle would bring the same
    // documents again.
    EXPECT_TRUE(QDir(host.file(QStringLiteral("uscita"))).isEmpty());
    // The semaphore file is also set in "entrata"; finding only the summary shows that it does not
    // outlive the cycle.
    EXPECT_TRUE(QDir(host.file(QStringLiteral("entrata"))).entryList(QDir::Files) == QStringList{QStringLiteral("Riepilogo.txt")});

    CartellaTemporanea cartellaMotore;
    ObjVelmora motore;
    motore.InizializzaServer(cartellaMotore.path(), QString(), false);
    for (const QString& nome : QDir(lavoro.file(QStringLiteral("Arrivo"))).entryList({QStringLiteral("*.evl")}, QDir::Files, QDir::Name))
        EXPECT_EQ(motore.ImportaFileEvl(lavoro.file(QStringLiteral("Arrivo/")) + nome), vleiImportato);
    // This count also catches an empty Arrivo, for which the loop above would run no check at all.
    EXPECT_EQ(motore.ListaDocumenti()->CountDocumenti(), 2);
    EXPECT_NE(motore.ListaDocumenti()->ItemDocumento(QStringLiteral("0FAX104")), nullptr);
    EXPECT_NE(motore.ListaDocumenti()->ItemDocumento(QStringLiteral("0STA104")), nullptr);
    motore.TerminaServer();
    client.TerminaServer();
}
