/*
 * Drives a running ServerFtp through real loopback connections and checks the replies, the files
 * left on disk, the signals and the daily log. Server prepares a folder tree and a listening
 * server for the tests that use it; Entra logs a client in and Carica sends one file over a
 * passive connection. The protocol works on another thread, so what no reply announces, such as a
 * signal, a log line or a removed file, is waited for with a time limit. Clients bind to different
 * 127.0.0.x addresses where a limit counts by address.
 */
#include "platform/ftp/ServerFtp.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "platform/ftp/testsupport/ControlloFtp.h"
#include "platform/ftp/testsupport/FileSystemPiccolo.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <sys/statvfs.h>

namespace {

const QString Utente = QStringLiteral("velmora");
const QString Segreta = QStringLiteral("pw-Segreta");

// The default rules with failed logins' delays a test can wait for.
RegoleServerFtp Veloci()
{
    RegoleServerFtp regole;
    regole.ritardoLoginMs = 20;
    // Successive failures wait 20, 40 and 80 ms and stay at 80 after that, so ten of them cost
    // about 0.7 s.
    regole.ritardoLoginMassimoMs = 80;
    return regole;
}

// Connects (from da when given), takes the greeting and logs in.
bool Entra(ControlloFtp& ftp, int porta, const QString& da = QString())
{
    // The source address must be chosen before connecting; the server counts sessions and failures
    // by it.
    if (!da.isEmpty())
        ftp.Socket().bind(QHostAddress(da));
    if (!ftp.Connetti(porta))
        return false;
    ftp.Risposta();
    return ftp.Login(Utente, Segreta);
}

// Uploads contenuto as nome over a passive data connection from the control connection's address; the final
// reply, or the refusal that came instead of the 150.
QString Carica(ControlloFtp& ftp, const QByteArray& nome, const QByteArray& contenuto)
{
    QTcpSocket dati;
    dati.bind(ftp.Socket().localAddress());
    dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(ftp.Passivo()));
    if (!dati.waitForConnected(3000))
        return QStringLiteral("nessuna connessione dati");
    const QString inizio = ftp.Comando("STOR " + nome);
    if (!inizio.startsWith(QLatin1String("150")))
        return inizio;
    // A refusal in mid upload shows as a closed data connection: the loop then stops early and the
    // reply read at the end tells why. Pieces of 256 KB, each waited for, keep the socket's own
    // buffer small.
    for (qsizetype fatto = 0; fatto < contenuto.size() && dati.state() == QAbstractSocket::ConnectedState;) {
        const qint64 scritti = dati.write(contenuto.constData() + fatto, std::min<qsizetype>(contenuto.size() - fatto, 256 * 1024));
        if (scritti < 0)
            break;
        fatto += scritti;
        dati.waitForBytesWritten(3000);
    }
    // In stream mode the closing of the data connection is the end of the file; without it the
    // upload would not be complete.
    dati.disconnectFromHost();
    return ftp.Risposta(10000);
}

// Our server on a free loopback port, its root holding "x.txt", a folder "Pubblica", and links to a folder
// beside the root.
struct Server {
    // A constructor cannot use ASSERT_TRUE, so the outcome is kept in avviato for the test to
    // check. With port 0 the system picks a free one, which is read back afterwards.
    explicit Server(int inattivitaMs = 60000)
    {
        QDir(cartella.path()).mkpath(QStringLiteral("root/Pubblica"));
        QDir(cartella.path()).mkpath(QStringLiteral("fuori"));
        QDir(cartella.path()).mkpath(QStringLiteral("log"));
        cartella.scrivi(QStringLiteral("root/x.txt"), "x");
        cartella.scrivi(QStringLiteral("fuori/segreto.txt"), "segreto");
        QFile::link(cartella.file(QStringLiteral("fuori")), cartella.file(QStringLiteral("root/fuori_link")));
        QFile::link(cartella.file(QStringLiteral("fuori/segreto.txt")), cartella.file(QStringLiteral("root/link.txt")));
        server.setCredenziali(Utente, Segreta);
        server.setCartellaLog(cartella.file(QStringLiteral("log")));
        server.setRegole(Veloci());
        QString errore;
        avviato = server.Avvia(root(), 0, QStringLiteral("127.0.0.1"), inattivitaMs, &errore);
        porta = server.PortaInAscolto();
    }
    QString root() const { return cartella.file(QStringLiteral("root")); }
    QString Log() const
    {
        return Cp1252::decode(cartella.leggi(QStringLiteral("log/Dart") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                                             QStringLiteral(".log")));
    }
    // How many lines of the log hold testo, once it holds as many as expected or 5 s have passed: the
    // protocol thread writes its lines out only before it waits.
    qsizetype Righe(const QString& testo, qsizetype attese) const
    {
        static_cast<void>(QTest::qWaitFor([&] { return Log().count(testo) >= attese; }, 5000));
        return Log().count(testo);
    }
    QStringList Contenuto(const QString& sotto = QString()) const
    {
        return QDir(root() + sotto).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Declared before the server and so destroyed after it: the root and the log folder stand
    // until the server has stopped.
    CartellaTemporanea cartella;
    ServerFtp server;
    bool avviato = false;
    int porta = 0;
};

} // namespace

TEST(ServerFtp, AccessoSoloAllAccountConfigurato)
{
    struct Caso { QString utenteConfigurato; QString passwordConfigurata; QString utente; QString password; const char* attesa; };
    const Caso casi[] = {
        {Utente, Segreta, Utente, Segreta, "230"},
        {Utente, Segreta, Utente, QStringLiteral("pw-segreta"), "530"},
        {Utente, Segreta, QStringLiteral("Velmora"), Segreta, "530"},
        {Utente, Segreta, Utente, Segreta + u'x', "530"},
        {Utente, QString(), Utente, QString(), "530"},
        {QString(), Segreta, QString(), Segreta, "530"},
    };
    Server s;
    ASSERT_TRUE(s.avviato);
    for (const auto& c : casi) {
        SCOPED_TRACE((c.utente + u'/' + c.password).toStdString());
        s.server.setCredenziali(c.utenteConfigurato, c.passwordConfigurata);
        ControlloFtp ftp;
        ASSERT_TRUE(ftp.Connetti(s.porta));
        EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("220")));
        EXPECT_TRUE(ftp.Comando("USER " + c.utente.toUtf8()).startsWith(QLatin1String("331")));
        EXPECT_TRUE(ftp.Comando("PASS " + c.password.toUtf8()).startsWith(QLatin1String(c.attesa)));
        // PWD shows whether the session really is logged in, independently of what the PASS reply
        // said.
        EXPECT_EQ(ftp.Comando("PWD").left(3), QLatin1String(c.attesa[0] == '2' ? "257" : "530"));
    }

    s.server.setCredenziali(Utente, Segreta);
    ControlloFtp ftp;
    ASSERT_TRUE(ftp.Connetti(s.porta));
    ftp.Risposta();
    for (int i = 0; i < 3; ++i) {
        ftp.Comando("USER " + Utente.toUtf8());
        EXPECT_TRUE(ftp.Comando("PASS no").startsWith(QLatin1String("530")));
    }
    EXPECT_TRUE(ftp.Chiusa());  // the third failure ends the session

    const QString log = QString::fromUtf8(s.cartella.leggi(
        QStringLiteral("log/Dart") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log")));
    EXPECT_TRUE(log.contains(QStringLiteral("> PASS ****")));
    // One refused password was the right one with an x added, so this also covers what failed
    // logins leave in the log.
    EXPECT_FALSE(log.contains(Segreta));
    EXPECT_TRUE(log.contains(QStringLiteral("< 230 ")));
}

TEST(ServerFtp, PercorsiOstiliRestanoNellaRoot)
{
    struct Caso { const char* comando; const char* attesa; };
    // The commands run in order on one session, and some depend on the one before: RNTO needs its
    // RNFR, and PWD reports where CWD has led. For a/../../x.txt the first .. removes a, the
    // second finds nothing to remove, and /x.txt is left, one byte long.
    const Caso casi[] = {
        {"SIZE ../fuori/segreto.txt", "550"},
        {"SIZE /etc/passwd", "550"},
        {"SIZE a/../../x.txt", "213 1"},  // climbs no higher than the root
        {"SIZE ..\\..\\fuori\\segreto.txt", "550"},
        {"SIZE fuori_link/segreto.txt", "550"},
        {"SIZE link.txt", "550"},
        {"SIZE x\x01.txt", "550"},
        {"CWD fuori_link", "550"},
        {"CWD ../..", "250"},
        {"PWD", "257 \"/\""},
        {"RNFR x.txt", "350"},
        {"RNTO ../../fuori/preso.txt", "553"},
        {"RNFR link.txt", "350"},
        {"RNTO fuori_link/preso.txt", "553"},
        {"DELE fuori_link", "250"},
        {"PORT 127,0,0,2,200,10", "501"},
        {"PORT 127,0,0,1,0,80", "501"},
        {"EPRT |1|10.0.0.1|40000|", "501"},
        {"EPRT |1|127.0.0.1|40000|", "200"},
        {"SITE CHMOD 777 x.txt", "502"},
        {"APPE x.txt", "502"},
    };
    Server s;
    ASSERT_TRUE(s.avviato);
    ControlloFtp ftp;
    ASSERT_TRUE(Entra(ftp, s.porta));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comando);
        EXPECT_TRUE(ftp.Comando(c.comando).startsWith(QLatin1String(c.attesa)));
    }
    QByteArray conNul("SIZE x.txt");
    // Inserted afterwards, because a byte array built from a C string ends at the first NUL.
    // Position 5 is just after the space, so the NUL begins the argument.
    conNul.insert(5, '\0');
    EXPECT_TRUE(ftp.Comando(conNul).startsWith(QLatin1String("550")));
    EXPECT_EQ(s.cartella.leggi(QStringLiteral("fuori/segreto.txt")), QByteArray("segreto"));
    // DELE fuori_link was accepted above: it must have removed the link and not the folder behind
    // it.
    EXPECT_TRUE(QFileInfo(s.cartella.file(QStringLiteral("fuori"))).isDir());
    EXPECT_FALSE(QFile::exists(s.cartella.file(QStringLiteral("fuori/preso.txt"))));

    // a passive data connection from another address is refused; the client's own is served
    const int porta = ftp.Passivo();
    QTcpSocket estraneo;
    estraneo.bind(QHostAddress(QStringLiteral("127.0.0.2")));
    estraneo.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
    ASSERT_TRUE(estraneo.waitForConnected(3000));
    // The system completes the connection before the server sees who it is, so the refusal can
    // only show as a disconnection. The same port must then still serve the real client.
    EXPECT_TRUE(estraneo.waitForDisconnected(3000));
    QTcpSocket dati;
    dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
    ASSERT_TRUE(dati.waitForConnected(3000));
    EXPECT_TRUE(ftp.Comando("RETR x.txt").startsWith(QLatin1String("150")));
    EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("226")));
    // waitForReadyRead reports only data that arrives during the call; a byte already received is
    // found by bytesAvailable.
    ASSERT_TRUE(dati.waitForReadyRead(3000) || dati.bytesAvailable() > 0);
    EXPECT_EQ(dati.readAll(), QByteArray("x"));

    for (const char* comando : {"RETR link.txt", "RETR fuori_link/segreto.txt", "STOR fuori_link/nuovo.txt"}) {
        SCOPED_TRACE(comando);
        ASSERT_NE(ftp.Passivo(), 0);
        EXPECT_TRUE(ftp.Comando(comando).startsWith(QLatin1String("55")));
    }
    EXPECT_FALSE(QFile::exists(s.cartella.file(QStringLiteral("fuori/nuovo.txt"))));
}

TEST(ServerFtp, LimitiDiRigaEDiSessioni)
{
    Server s;
    {
        ControlloFtp ftp;
        ASSERT_TRUE(ftp.Connetti(s.porta));
        ftp.Risposta();
        // A line of over 100 KB is answered with 500 and costs the session, so a client cannot
        // make the server gather a line without end.
        EXPECT_TRUE(ftp.Comando("NOOP " + QByteArray(100 * 1024, 'a')).startsWith(QLatin1String("500")));
        EXPECT_TRUE(ftp.Chiusa());
    }
    // from ten addresses, four sessions each at most: the server is full at 16 all the same
    std::vector<std::unique_ptr<ControlloFtp>> sessioni;
    int accolte = 0;
    int respinte = 0;
    for (int i = 0; i < 40; ++i) {
        auto ftp = std::make_unique<ControlloFtp>();
        ftp->Socket().bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(1 + i % 10)));
        ASSERT_TRUE(ftp->Connetti(s.porta));
        const QString saluto = ftp->Risposta();
        accolte += saluto.startsWith(QLatin1String("220"));
        respinte += saluto.startsWith(QLatin1String("421"));
        sessioni.push_back(std::move(ftp));
    }
    EXPECT_EQ(accolte, 16);
    EXPECT_EQ(respinte, 24);
    sessioni.clear();
    // the closed sessions make room again
    bool accolta = false;
    // The server learns of the closed connections on its own thread, so the first tries may still
    // find it full; 50 tries with 100 ms between them allow about 5 s.
    for (int i = 0; i < 50 && !accolta; ++i) {
        ControlloFtp dopo;
        accolta = dopo.Connetti(s.porta) && dopo.Risposta().startsWith(QLatin1String("220"));
        if (!accolta)
            QTest::qWait(100);
    }
    EXPECT_TRUE(accolta);
}

TEST(ServerFtp, UnCaricamentoInterrottoNonLasciaNulla)
{
    Server s(400);
    // The upload is broken off in two ways: the data stops while both connections stay open, which
    // the idle limit ends with a 426, or the control connection goes away and nobody is left to
    // reply to. Either way the folder must be empty again.
    for (bool cadeIlControllo : {false, true}) {
        SCOPED_TRACE(cadeIlControllo ? "controllo perso" : "dati fermi");
        auto ftp = std::make_unique<ControlloFtp>();
        ASSERT_TRUE(ftp->Connetti(s.porta));
        ftp->Risposta();
        ASSERT_TRUE(ftp->Login(Utente, Segreta));
        const int porta = ftp->Passivo();
        QTcpSocket dati;
        dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
        ASSERT_TRUE(dati.waitForConnected(3000));
        EXPECT_TRUE(ftp->Comando("STOR Pubblica/grande.evl").startsWith(QLatin1String("150")));
        dati.write(QByteArray(64 * 1024, 'd'));
        dati.flush();
        QTest::qWait(100);
        EXPECT_EQ(s.Contenuto(QStringLiteral("/Pubblica")).size(), 1);  // the hidden work file
        // The partial content is not found under the name asked for, so whoever looks for .evl
        // files does not pick it up half written.
        EXPECT_FALSE(s.Contenuto(QStringLiteral("/Pubblica")).front().endsWith(QLatin1String(".evl")));
        if (cadeIlControllo)
            ftp.reset();
        else
            EXPECT_TRUE(ftp->Risposta(3000).startsWith(QLatin1String("426")));
        // Removal happens on the protocol thread and no reply marks it, so it is polled for up to
        // 5 s.
        for (int i = 0; i < 100 && !s.Contenuto(QStringLiteral("/Pubblica")).isEmpty(); ++i)
            QTest::qWait(50);
        EXPECT_TRUE(s.Contenuto(QStringLiteral("/Pubblica")).isEmpty());
    }
    // an idle control connection is closed too
    ControlloFtp inattivo;
    ASSERT_TRUE(inattivo.Connetti(s.porta));
    inattivo.Risposta();
    EXPECT_TRUE(inattivo.Risposta(3000).startsWith(QLatin1String("421")));
    EXPECT_TRUE(inattivo.Chiusa());
}

TEST(ServerFtp, ModoAsciiTieneIByteCheArrivano)
{
    Server s;
    ControlloFtp ftp;
    ASSERT_TRUE(Entra(ftp, s.porta));
    EXPECT_TRUE(ftp.Comando("TYPE A").startsWith(QLatin1String("200")));
    const int porta = ftp.Passivo();
    QTcpSocket dati;
    dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
    ASSERT_TRUE(dati.waitForConnected(3000));
    EXPECT_TRUE(ftp.Comando("STOR Pubblica/lf.evl").startsWith(QLatin1String("150")));
    // Bare LF and CRLF side by side, so a conversion in either direction would change the file.
    dati.write("uno\ndue\r\ntre\n");
    dati.flush();
    dati.disconnectFromHost();
    EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("226")));
    EXPECT_EQ(s.cartella.leggi(QStringLiteral("root/Pubblica/lf.evl")), QByteArray("uno\ndue\r\ntre\n"));
}

// One session, many transfers: uploads one after the other, commands sent before the end of an upload answered
// after its 226 in order, a download larger than the socket buffers to a slow reader, and a last one after it.
TEST(ServerFtp, TrasferimentiInFilaSuUnaSessione)
{
    Server s;
    ControlloFtp ftp;
    ASSERT_TRUE(Entra(ftp, s.porta));
    auto dati = [&](int porta) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
        EXPECT_TRUE(socket->waitForConnected(3000));
        return socket;
    };
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        auto canale = dati(ftp.Passivo());
        const QByteArray nome = "Pubblica/f" + QByteArray::number(i) + ".evl";
        ASSERT_TRUE(ftp.Comando("STOR " + nome).startsWith(QLatin1String("150")));
        // Each file has its own length and letter, from 1000 times a to 20000 times t, so content
        // left over from an earlier transfer is noticed.
        canale->write(QByteArray(1000 * (i + 1), static_cast<char>('a' + i)));
        canale->flush();
        canale->disconnectFromHost();
        const bool inFila = i == 19;
        if (inFila) {
            // Written directly, because Comando would wait for a reply. Both commands are sent
            // before the 226 is read and must be answered after it, NOOP with 200 and then PWD
            // with 257.
            ftp.Socket().write("NOOP\r\nPWD\r\n");
            ftp.Socket().flush();
        }
        EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("226")));
        if (inFila) {
            EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("200")));
            EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("257")));
        }
        EXPECT_EQ(s.cartella.leggi(QStringLiteral("root/") + QString::fromLatin1(nome)),
                  QByteArray(1000 * (i + 1), static_cast<char>('a' + i)));
    }
    QByteArray grande(8 * 1024 * 1024, 0);
    // The values repeat every 251 bytes, a prime, so a block of a power of two lost, doubled or
    // moved puts the pattern out of step and the comparison fails.
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = static_cast<char>(i * 7 % 251);
    s.cartella.scrivi(QStringLiteral("root/grande.bin"), grande);
    auto canale = dati(ftp.Passivo());
    ASSERT_TRUE(ftp.Comando("RETR grande.bin").startsWith(QLatin1String("150")));
    QByteArray ricevuti;
    while (ricevuti.size() < grande.size() && (canale->bytesAvailable() > 0 || canale->waitForReadyRead(3000))) {
        ricevuti += canale->read(256 * 1024);
        QThread::msleep(1);  // no event loop here: the control socket's reply stays for Risposta
    }
    // Not EXPECT_EQ, which would print both 8 MB arrays on failure.
    EXPECT_TRUE(ricevuti == grande);
    EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("226")));
    canale = dati(ftp.Passivo());
    ASSERT_TRUE(ftp.Comando("RETR x.txt").startsWith(QLatin1String("150")));
    EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("226")));
    ASSERT_TRUE(canale->waitForReadyRead(3000) || canale->bytesAvailable() > 0);
    EXPECT_EQ(canale->readAll(), QByteArray("x"));
}

TEST(ServerFtp, CurlEFtplibLoUsano)
{
    Server s;
    const QString url = QStringLiteral("ftp://127.0.0.1:%1/").arg(s.porta);
    const QString account = Utente + u':' + Segreta;
    const QString sorgente = s.cartella.scrivi(QStringLiteral("doc.evl"), QByteArray("[INIZIODOCUMENTO]\r\n") + QByteArray(200000, 'z'));
    auto curl = [&](const QStringList& argomenti) {
        QProcess p;
        p.start(QStringLiteral("curl"), QStringList{QStringLiteral("-sS"), QStringLiteral("--max-time"), QStringLiteral("20"),
                                                    QStringLiteral("-u"), account} + argomenti);
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    };
    curl({QStringLiteral("-T"), sorgente, url + QStringLiteral("Pubblica/")});
    EXPECT_EQ(s.cartella.leggi(QStringLiteral("root/Pubblica/doc.evl")), s.cartella.leggi(QStringLiteral("doc.evl")));
    EXPECT_EQ(curl({url + QStringLiteral("Pubblica/doc.evl")}), s.cartella.leggi(QStringLiteral("doc.evl")));
    EXPECT_EQ(curl({QStringLiteral("-l"), url + QStringLiteral("Pubblica/")}), QByteArray("doc.evl\n"));
    EXPECT_TRUE(curl({url}).contains(" Pubblica\n"));
    // This option makes curl use active mode: the server opens the data connection towards the
    // client, the opposite of the transfers above.
    EXPECT_EQ(curl({QStringLiteral("--ftp-port"), QStringLiteral("127.0.0.1"), url + QStringLiteral("x.txt")}), QByteArray("x"));

    QProcess ftplib;
    ftplib.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VELMORA_TESTDATA "/ftp/sessione_ftplib.py"),
                                                      QStringLiteral("127.0.0.1"), QString::number(s.porta), Utente, Segreta});
    ASSERT_TRUE(ftplib.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(ftplib.readAllStandardOutput()),
              QStringLiteral("benvenuto 220\nlogin 230\nsyst 215\npwd /\npwd /Pubblica\nnlst doc.evl\nsize 25\n"
                             "retr 25\nlist 1 doc.evl\npwd /\nrifiutato 550\nnlst \nquit 221\n"))
        << ftplib.readAllStandardError().toStdString();
}

TEST(ServerFtp, UnAvvioCheNonAscoltaDiceIlPerche)
{
    Server s;
    ServerFtp secondo;
    secondo.setCredenziali(Utente, Segreta);
    QString errore;
    // The first start fails on a port already taken, the second on the address and the third on a
    // root that does not exist; the last two use port 0, so the port cannot be the cause.
    EXPECT_FALSE(secondo.Avvia(s.root(), s.porta, QStringLiteral("127.0.0.1"), 60000, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(secondo.Avvia(s.root(), 0, QStringLiteral("non-un-indirizzo"), 60000, &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("non-un-indirizzo")));
    EXPECT_FALSE(secondo.Avvia(s.root() + QStringLiteral("/manca"), 0, QStringLiteral("127.0.0.1"), 60000, &errore));
    EXPECT_EQ(secondo.PortaInAscolto(), 0);
}

TEST(ServerFtp, DiscoPienoRisponde452ESenzaResti)
{
    FileSystemPiccolo piccolo(64 * 1024);
    if (piccolo.Percorso().isEmpty())
        GTEST_SKIP() << piccolo.Motivo().toStdString();
    ServerFtp server;
    server.setCredenziali(Utente, Segreta);
    RegoleServerFtp senzaRiserva;
    // With no byte reserve the smaller of the two reserves is 0, and free space is never below
    // that. The 452 must then come from a write that fails on the full disk, not from the check of
    // the reserve.
    senzaRiserva.riservaByte = 0;
    server.setRegole(senzaRiserva);
    QString errore;
    ASSERT_TRUE(server.Avvia(piccolo.Percorso(), 0, QStringLiteral("127.0.0.1"), 60000, &errore)) << errore.toStdString();
    ControlloFtp ftp;
    ASSERT_TRUE(Entra(ftp, server.PortaInAscolto()));
    EXPECT_TRUE(Carica(ftp, "grande.evl", QByteArray(512 * 1024, 'p')).startsWith(QLatin1String("452")));
    EXPECT_TRUE(QDir(piccolo.Percorso()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Guessing from one address, over parallel sessions, locks that address at its tenth failure, for as long as
// the lock lasts; another address logs in meanwhile; a right password is never kept waiting.
TEST(ServerFtp, AccessiFallitiBloccanoLIndirizzoNonGliAltri)
{
    Server s;
    // Atomic because the protocol thread reads it through the clock while the test moves it.
    std::atomic<qint64> scarto = 0;
    s.server.setOrologio([&scarto] { return QDateTime::currentMSecsSinceEpoch() + scarto.load(); });
    QSignalSpy rifiuti(&s.server, &ServerFtp::Rifiuto);
    QSignalSpy accessi(&s.server, &ServerFtp::Login);

    // a failure costs its delay, the right password none
    RegoleServerFtp lente = Veloci();
    lente.ritardoLoginMs = lente.ritardoLoginMassimoMs = 60000;
    s.server.setRegole(lente);
    ControlloFtp attesa;
    attesa.Socket().bind(QHostAddress(QStringLiteral("127.0.0.3")));
    ASSERT_TRUE(attesa.Connetti(s.porta));
    attesa.Risposta();
    attesa.Comando("USER " + Utente.toUtf8());
    // No reply within 1 s means that the refusal is being held back; the delay is set to 60 s so
    // that it cannot arrive meanwhile.
    EXPECT_EQ(attesa.Comando("PASS sbagliata", 1000), QString());
    ControlloFtp subito;
    EXPECT_TRUE(Entra(subito, s.porta, QStringLiteral("127.0.0.3")));
    s.server.setRegole(Veloci());

    std::vector<std::unique_ptr<ControlloFtp>> sessioni;
    for (int i = 0; i < 4; ++i) {
        sessioni.push_back(std::make_unique<ControlloFtp>());
        ASSERT_TRUE(sessioni.back()->Connetti(s.porta));
        ASSERT_TRUE(sessioni.back()->Risposta().startsWith(QLatin1String("220")));
    }
    int respinte = 0;
    int bloccate = 0;
    // Three rounds in four sessions make 12 guesses, two more than the ten that lock the address.
    // Nothing is read in between, so guesses can already be waiting when the lock falls.
    for (int giro = 0; giro < 3; ++giro)
        for (auto& ftp : sessioni) {
            // all four guess at once
            ftp->Socket().write("USER " + Utente.toUtf8() + "\r\nPASS sbagliata-" + QByteArray::number(giro) + "\r\n");
            ftp->Socket().flush();
        }
    for (auto& ftp : sessioni) {
        for (QString risposta = ftp->Risposta(); !risposta.isEmpty(); risposta = ftp->Risposta(2000)) {
            respinte += risposta.startsWith(QLatin1String("530"));
            bloccate += risposta.startsWith(QLatin1String("421"));
        }
        EXPECT_TRUE(ftp->Chiusa());
    }
    // ten failures counted across the sessions, then no password is looked at: the replies still waiting
    // for their delay and the guesses still to come end in a 421
    EXPECT_LE(respinte, 9);
    EXPECT_GE(bloccate, 1);
    EXPECT_EQ(s.Righe(QStringLiteral("bloccato per 15 minuti dopo 10 accessi falliti"), 1), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessi.size() == 12; }, 3000));
    int falliti = 0;
    for (const QList<QVariant>& accesso : accessi)
        falliti += !accesso.at(2).toBool();
    EXPECT_EQ(falliti, 11);  // with the one of 127.0.0.3

    // the right password from the locked address is refused at the connection, others' are not
    for (int minuti : {0, 14}) {
        SCOPED_TRACE(minuti);
        // Moves the server's clock instead of waiting: at 0 and at 14 minutes the lock of 15 still
        // holds.
        scarto = minuti * 60 * 1000;
        ControlloFtp bloccato;
        ASSERT_TRUE(bloccato.Connetti(s.porta));
        EXPECT_TRUE(bloccato.Risposta().startsWith(QLatin1String("421")));
        EXPECT_TRUE(bloccato.Chiusa());
        ControlloFtp altro;
        EXPECT_TRUE(Entra(altro, s.porta, QStringLiteral("127.0.0.2")));
    }
    // One second past the lock's length, whose start lies before this moment.
    scarto = 15 * 60 * 1000 + 1000;
    ControlloFtp dopo;
    EXPECT_TRUE(Entra(dopo, s.porta));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rifiuti.size() == 3; }, 3000));  // the lock and two connections
    const QString log = s.Log();
    EXPECT_FALSE(log.contains(QStringLiteral("sbagliata")));
    EXPECT_FALSE(log.contains(Segreta));
}

// Connections that never log in hold nothing for long: four from one address at most, each closed at the
// login time limit whatever it sends meanwhile, while a client from another address logs in and uploads.
TEST(ServerFtp, SessioniSenzaAccessoNonTengonoIPosti)
{
    Server s;
    RegoleServerFtp regole = Veloci();
    // Has to outlast the 20 connections that follow, since the first four must still hold their
    // places when the last is refused.
    regole.tempoLoginMs = 1500;
    s.server.setRegole(regole);
    QSignalSpy rifiuti(&s.server, &ServerFtp::Rifiuto);
    std::vector<std::unique_ptr<ControlloFtp>> muti;
    int accolte = 0;
    for (int i = 0; i < 20; ++i) {
        auto ftp = std::make_unique<ControlloFtp>();
        ASSERT_TRUE(ftp->Connetti(s.porta));
        const QString saluto = ftp->Risposta();
        EXPECT_EQ(saluto.left(3), QLatin1String(i < 4 ? "220" : "421")) << i;
        if (i >= 4) {
            EXPECT_TRUE(ftp->Chiusa(1000)) << i;
        }
        accolte += saluto.startsWith(QLatin1String("220"));
        muti.push_back(std::move(ftp));
    }
    EXPECT_EQ(accolte, 4);

    ControlloFtp altro;
    ASSERT_TRUE(Entra(altro, s.porta, QStringLiteral("127.0.0.2")));
    EXPECT_TRUE(Carica(altro, "Pubblica/doc.evl", "[INIZIODOCUMENTO]\r\n").startsWith(QLatin1String("226")));
    EXPECT_EQ(s.cartella.leggi(QStringLiteral("root/Pubblica/doc.evl")), QByteArray("[INIZIODOCUMENTO]\r\n"));

    // what a session may do before its login keeps it no longer
    for (int i = 0; i < 6; ++i) {
        for (int m = 0; m < 4; ++m) {
            const char* comando[] = {"NOOP", "SYST", "FEAT", "USER velmora"};
            // Each turn gives every session another command: the first sends NOOP, SYST, FEAT,
            // USER, NOOP, SYST. The sessions are therefore busy, and only the limit counted from
            // the connection can end them.
            muti[m]->Comando(comando[(i + m) % 4], 500);
        }
        QTest::qWait(150);
    }
    for (int m = 0; m < 4; ++m) {
        EXPECT_TRUE(muti[m]->Risposta(3000).startsWith(QLatin1String("421"))) << m;
        EXPECT_TRUE(muti[m]->Chiusa()) << m;
    }
    ControlloFtp dopo;
    EXPECT_TRUE(Entra(dopo, s.porta));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rifiuti.size() == 20; }, 3000));  // 16 connections, 4 time limits
    EXPECT_EQ(s.Righe(QStringLiteral("Rifiuto: connessione da 127.0.0.1, già 4 sessioni da questo indirizzo"), 16), 16);
}

// An upload that would eat into the file system's reserve, or pass the size limit, is refused with 452 before
// or while it is written and leaves nothing; the next one within the limits goes through. On a small file
// system of the test's own when root may mount one, else with the reserve set against the free space here.
TEST(ServerFtp, CaricamentiOltreRiservaODimensioneRifiutati)
{
    FileSystemPiccolo piccolo(16 * 1024 * 1024);
    CartellaTemporanea cartella;
    const QString root = piccolo.Percorso().isEmpty() ? cartella.path() : piccolo.Percorso();
    const bool suTmpfs = !piccolo.Percorso().isEmpty();
    ServerFtp server;
    server.setCredenziali(Utente, Segreta);
    server.setCartellaLog(root);
    QString errore;
    ASSERT_TRUE(server.Avvia(root, 0, QStringLiteral("127.0.0.1"), 60000, &errore)) << errore.toStdString();
    QSignalSpy rifiuti(&server, &ServerFtp::Rifiuto);
    ControlloFtp ftp;
    ASSERT_TRUE(Entra(ftp, server.PortaInAscolto()));

    // free space above the reserve: margine bytes
    const QString riempimento = root + QStringLiteral("/.riempimento");
    // Sets up how much room an upload has before the reserve begins. On the small file system a
    // filler takes the rest: of 4096 blocks of 4 KB the reserve is 40 times 5, 200 blocks or 800
    // KB, and for 8 MB of room the filler takes the free space less 800 KB less 8 MB. Elsewhere no
    // filler is written and the reserve is set to the free space less the room.
    auto Margine = [&](qint64 margine, qint64 dimensioneMassima) {
        QFile::remove(riempimento);
        RegoleServerFtp regole;
        regole.dimensioneMassima = dimensioneMassima;
        struct statvfs spazio {};
        ::statvfs(QFile::encodeName(root).constData(), &spazio);
        const qint64 libero = qint64(spazio.f_bavail) * qint64(spazio.f_frsize);
        if (suTmpfs) {
            // The same formula as in LimiteCaricamentoFtp::Controlla, division first, so that both
            // round alike. The byte reserve keeps its default of 1 GB, so the share is the
            // smaller.
            const qint64 riserva = qint64(spazio.f_blocks) / 100 * regole.riservaPercento * qint64(spazio.f_frsize);
            QFile f(riempimento);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(std::max<qint64>(libero - riserva - margine, 0), 'r'));
        } else {
            // The share is raised to the whole file system so that the byte reserve is the smaller
            // of the two and decides.
            regole.riservaPercento = 100;
            regole.riservaByte = libero - margine;
        }
        server.setRegole(regole);
    };
    struct Caso {
        const char* nome;
        qint64 margine;
        qint64 dimensioneMassima;
        qint64 byte;
        const char* risposta;
        const char* log;
    };
    constexpr qint64 Mega = 1024 * 1024;
    // With 6 MB of room the space is looked at again after about 3, 4.5 and 5.25 MB and so on in
    // smaller steps, so 9 MB are stopped soon after the sixth. Room of -64 KB is refused at
    // Inizio, before a byte arrives. Quanti lets through one byte past the size limit, and that
    // byte makes Mega + 1 fail while exactly Mega passes.
    const Caso casi[] = {
        {"entro i limiti", 8 * Mega, 2 * Mega, 2 * Mega, "226", nullptr},
        {"oltre la riserva mentre arriva", 6 * Mega, 64 * Mega, 9 * Mega, "452", "interrotto: spazio libero sotto la riserva"},
        {"riserva gia' raggiunta", -64 * 1024, 64 * Mega, 1, "452", "spazio libero sotto la riserva"},
        {"oltre la dimensione", 8 * Mega, Mega, Mega + 1, "452", "interrotto: oltre la dimensione massima"},
        {"la dimensione esatta", 8 * Mega, Mega, Mega, "226", nullptr},
    };
    int rifiutati = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Margine(c.margine, c.dimensioneMassima);
        QByteArray contenuto(c.byte, 'c');
        contenuto[0] = 'x';
        // The same session runs through all cases, so a refused upload must leave it fit for the
        // next one.
        const QString risposta = Carica(ftp, "doc.evl", contenuto);
        EXPECT_TRUE(risposta.startsWith(QLatin1String(c.risposta))) << risposta.toStdString();
        QFile::remove(riempimento);
        // The second pattern finds a hidden work file. The folder also holds the log, which is no
        // remnant and is left out.
        const QStringList resti = QDir(root).entryList({QStringLiteral("doc*"), QStringLiteral(".doc*")}, QDir::Files | QDir::Hidden);
        if (c.log) {
            ++rifiutati;
            EXPECT_TRUE(resti.isEmpty()) << resti.join(u' ').toStdString();
            // rifiuti keeps the signals of the earlier cases, so the running total is expected: 1,
            // 2, then 3.
            EXPECT_TRUE(QTest::qWaitFor([&] { return rifiuti.size() == rifiutati; }, 3000));
            EXPECT_TRUE(rifiuti.last().at(1).toString().endsWith(QLatin1String(c.log))) << rifiuti.last().at(1).toString().toStdString();
        } else {
            EXPECT_EQ(QFileInfo(root + QStringLiteral("/doc.evl")).size(), c.byte);
        }
        QFile::remove(root + QStringLiteral("/doc.evl"));
    }
}
