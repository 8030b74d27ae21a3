#include "platform/ftp/ServerFtp.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/ftp/testsupport/ControlloFtp.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QString Utente = QStringLiteral("velmora");
const QString Segreta = QStringLiteral("pw-Segreta");

// Connects, takes the greeting and logs in.
bool Entra(ControlloFtp& ftp, int porta)
{
    if (!ftp.Connetti(porta))
        return false;
    ftp.Risposta();
    return ftp.Login(Utente, Segreta);
}

// Our server on a free loopback port, its root holding "x.txt", a folder "Pubblica", and links to a folder
// beside the root.
struct Server {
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
        server.setRitardoLogin(50);
        QString errore;
        avviato = server.Avvia(root(), 0, QStringLiteral("127.0.0.1"), inattivitaMs, &errore);
        porta = server.PortaInAscolto();
    }
    QString root() const { return cartella.file(QStringLiteral("root")); }
    QStringList Contenuto(const QString& sotto = QString()) const
    {
        return QDir(root() + sotto).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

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
    EXPECT_FALSE(log.contains(Segreta));
    EXPECT_TRUE(log.contains(QStringLiteral("< 230 ")));
}

TEST(ServerFtp, PercorsiOstiliRestanoNellaRoot)
{
    struct Caso { const char* comando; const char* attesa; };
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
    conNul.insert(5, '\0');
    EXPECT_TRUE(ftp.Comando(conNul).startsWith(QLatin1String("550")));
    EXPECT_EQ(s.cartella.leggi(QStringLiteral("fuori/segreto.txt")), QByteArray("segreto"));
    EXPECT_TRUE(QFileInfo(s.cartella.file(QStringLiteral("fuori"))).isDir());
    EXPECT_FALSE(QFile::exists(s.cartella.file(QStringLiteral("fuori/preso.txt"))));

    // a passive data connection from another address is refused; the client's own is served
    const int porta = ftp.Passivo();
    QTcpSocket estraneo;
    estraneo.bind(QHostAddress(QStringLiteral("127.0.0.2")));
    estraneo.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
    ASSERT_TRUE(estraneo.waitForConnected(3000));
    EXPECT_TRUE(estraneo.waitForDisconnected(3000));
    QTcpSocket dati;
    dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
    ASSERT_TRUE(dati.waitForConnected(3000));
    EXPECT_TRUE(ftp.Comando("RETR x.txt").startsWith(QLatin1String("150")));
    EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("226")));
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
        EXPECT_TRUE(ftp.Comando("NOOP " + QByteArray(100 * 1024, 'a')).startsWith(QLatin1String("500")));
        EXPECT_TRUE(ftp.Chiusa());
    }
    std::vector<std::unique_ptr<ControlloFtp>> sessioni;
    int accolte = 0;
    int respinte = 0;
    for (int i = 0; i < 40; ++i) {
        auto ftp = std::make_unique<ControlloFtp>();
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
        EXPECT_FALSE(s.Contenuto(QStringLiteral("/Pubblica")).front().endsWith(QLatin1String(".evl")));
        if (cadeIlControllo)
            ftp.reset();
        else
            EXPECT_TRUE(ftp->Risposta(3000).startsWith(QLatin1String("426")));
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
        canale->write(QByteArray(1000 * (i + 1), static_cast<char>('a' + i)));
        canale->flush();
        canale->disconnectFromHost();
        const bool inFila = i == 19;
        if (inFila) {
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
    EXPECT_FALSE(secondo.Avvia(s.root(), s.porta, QStringLiteral("127.0.0.1"), 60000, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(secondo.Avvia(s.root(), 0, QStringLiteral("non-un-indirizzo"), 60000, &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("non-un-indirizzo")));
    EXPECT_FALSE(secondo.Avvia(s.root() + QStringLiteral("/manca"), 0, QStringLiteral("127.0.0.1"), 60000, &errore));
    EXPECT_EQ(secondo.PortaInAscolto(), 0);
}

TEST(ServerFtp, DiscoPienoRisponde452ESenzaResti)
{
    CartellaTemporanea cartella;
    const QString piccolo = cartella.file(QStringLiteral("piccolo"));
    QDir().mkpath(piccolo);
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64k"), QStringLiteral("tmpfs"), piccolo}) != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Smonta {
        QString dove;
        ~Smonta() { QProcess::execute(QStringLiteral("umount"), {dove}); }
    } smonta{piccolo};
    ServerFtp server;
    server.setCredenziali(Utente, Segreta);
    QString errore;
    ASSERT_TRUE(server.Avvia(piccolo, 0, QStringLiteral("127.0.0.1"), 60000, &errore)) << errore.toStdString();
    ControlloFtp ftp;
    ASSERT_TRUE(Entra(ftp, server.PortaInAscolto()));
    QTcpSocket dati;
    dati.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(ftp.Passivo()));
    ASSERT_TRUE(dati.waitForConnected(3000));
    EXPECT_TRUE(ftp.Comando("STOR grande.evl").startsWith(QLatin1String("150")));
    dati.write(QByteArray(512 * 1024, 'p'));
    dati.flush();
    EXPECT_TRUE(ftp.Risposta().startsWith(QLatin1String("452")));
    EXPECT_TRUE(QDir(piccolo).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
