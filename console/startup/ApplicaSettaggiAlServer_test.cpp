/*
 * Checks that the settings record reaches the FTP client, the FTP server and the engine, and that
 * the command bar and the monitor follow the same settings. A test starts a console, changes the
 * global udtSettaggi, calls ApplicaSettaggiAlServer or ConfiguraLayout, and reads the outcome back
 * through the global component pointers, the tools and the monitor's label. The console has to
 * start first, because the tests then dereference those pointers and the main window. Two tests go
 * beyond reading values back and hold a real FTP login, one from the client's side and one against
 * the server.
 */
#include "console/startup/ApplicaSettaggiAlServer.h"

#include "common/Cp1252.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Comuni.h"
#include "console/startup/ConfiguraLayout.h"
#include "console/startup/Main.h"
#include "console/startup/testsupport/AmbienteConsole.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"
#include "platform/settings/AreaImpostazioni.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// A console started on folders of the test, its main window up.
class ConsoleAvviata : public AmbienteConsole {
public:
    // The outcome of the start is kept in ok instead of being asserted here, because the ASSERT
    // macros of GoogleTest return from the function and cannot be used in a constructor. Each test
    // therefore asserts ok before it touches the main window or a component.
    ConsoleAvviata()
    {
        ok = Main({{}, [] { return false; }, {}, [] { return false; }});
        principale = frmPrincipale::Istanza();
    }
    QAction* Strumento(const char* chiave) const { return principale->actbar->Strumento(QString::fromLatin1(chiave)); }
    QString TestoFTP() const { return principale->Monitor()->lblInfoFTP->text(); }
    // A server configuration that lacks nothing, on a free port of the loopback.
    void ServerCompleto() const
    {
        // Listening without a port number lets the system pick a free one. The socket is a local,
        // so it closes when the function returns and the port can then be taken by the FTP server
        // under test.
        QTcpServer libero;
        libero.listen(QHostAddress::LocalHost);
        // The method is const only towards the fixture: the values land in the global record. A
        // test that wants a setting missing calls this first and clears the field afterwards.
        udtSettaggi.FTPServerLocalAddress = QStringLiteral("127.0.0.1");
        udtSettaggi.FTPServerPort = libero.serverPort();
        udtSettaggi.FTPServerNomeUtente = QStringLiteral("cliente");
        udtSettaggi.FTPServerPasswordUtente = QStringLiteral("parola segreta");
    }

    // Stays false unless Main reports success.
    bool ok = false;
    frmPrincipale* principale = nullptr;
};

// The reply code to a line sent on an FTP control connection (or the greeting, for an empty line).
int Risposta(QTcpSocket& controllo, const QByteArray& riga = {})
{
    // An empty line sends nothing, which is how the greeting is read: the server speaks first on a
    // new connection. Any other line gets the CR LF that ends an FTP command.
    if (!riga.isEmpty())
        controllo.write(riga + "\r\n");
    // Waits for a whole line, since a reply may arrive in pieces. A silence of five seconds or a
    // closed connection gives 0, which is no FTP reply code, so the caller's comparison fails
    // instead of hanging.
    while (!controllo.canReadLine())
        if (!controllo.waitForReadyRead(5000))
            return 0;
    // The code is the first three characters, so a line beginning with "331 " gives 331. One line
    // is taken per call, which fits replies of a single line; the rest of a longer one would be
    // read as the next reply.
    return controllo.readLine().left(3).toInt();
}

} // namespace

// Fills the record with values that differ between neighbouring fields, pushes once and reads them
// back from the components, so that two exchanged assignments in the push would show. A new
// setting that has to reach a component needs a line in both halves.
TEST(ApplicaSettaggiAlServer, OgniValoreRaggiungeIlSuoComponente)
{
    ConsoleAvviata console;
    ASSERT_TRUE(console.ok);
    // A reference to the global record, not a copy: the push takes no argument and sees these
    // assignments only because they change udtSettaggi itself.
    Settaggi& s = udtSettaggi;
    s.FTPHost = QStringLiteral("host.invalid");
    s.FTPUser = QStringLiteral("utente ftp");
    s.FTPOraInizio = QStringLiteral("08.00");
    s.FTPOraFine = QStringLiteral("12.30");
    s.FTPOraInizio1 = QStringLiteral("14.00");
    s.FTPOraFine1 = QStringLiteral("24.00");
    s.FTPIntervallo = 7;
    s.FTPConnessioneAperta = false;
    s.FileSemaforoMio = QStringLiteral("mio.sem");
    s.FileSemaforoHost = QStringLiteral("host.sem");
    console.ServerCompleto();
    s.FTPServerSystemName = QStringLiteral("Sistema \"x\"");
    s.FTPServerQuitMessage = QStringLiteral("Arrivederci");
    s.FTPServerWelcomeMessage = QStringLiteral("Salve");
    // 200 here and 255 below lie above 127, so a step through a signed eight-bit number would
    // bring them back as -56 and -1. The zeros show that a zero is handed over like other values.
    s.TempoEliminazioneStampeElaborate = 200;
    s.TempoEliminazioneStampeRespinte = 0;
    s.GestioneCopieStampa = 2;
    s.TempoEliminazioneFaxInviati = 6;
    s.TempoEliminazioneFaxRespinti = 255;
    s.StampaCedFax = 2;
    s.StampaCedPeriodico = true;
    s.TempoEliminazioneEmailInviate = 4;
    s.TempoEliminazioneEmailRespinte = 0;
    s.StampaCedEmail = true;
    s.TipoCedEmail = 1;
    s.StampanteCedEmail = QStringLiteral("Cedolini email");
    s.SoloImmagini = true;
    s.FormatoImmaginiFaxModem = 87;
    s.TipoCedFax = 1;
    s.StampanteCedFax = QStringLiteral("Cedolini");
    s.StampanteCedPeriodico = QStringLiteral("Periodico");
    // Larger than sixteen bits can hold: cut to that size, 278784 would come back as 16640. The
    // same goes for IntervalloInvioEmail below.
    s.IntervalloCedPeriodico = 278784;
    s.StampanteFaxInviati = QStringLiteral("Inviati");
    s.StampanteFaxRespinti = QStringLiteral("Respinti");
    s.AccessoLineaInterrurbana = QStringLiteral("9");
    s.AccessoLineaUrbana = QStringLiteral("0");
    s.NumeroTentativiInvioFax = 5;
    s.IntervalloTentativiInvioFax = 10;
    s.StringaInizializzazioneModem = QStringLiteral("ATZ");
    s.StringaResettaggioModem = QStringLiteral("AT&F");
    s.SMTPMailServer = QStringLiteral("smtp.invalid");
    s.SMTPMailDomain = QStringLiteral("esempio.invalid");
    s.IntervalloInvioEmail = 8667392;
    s.FrazioneIntervalloInvioEmail = 2049;
    s.NomeStampanteAcrobat = QStringLiteral("Pdf Velmora");
    // The two notification flags are set to opposite values, so that exchanging them would fail
    // both expectations.
    s.NotificaEmail = false;
    s.NotificaFaxModem = true;
    s.PrefissoInternazionale = QStringLiteral("41");
    s.PrefissoLocale = QStringLiteral("091");
    s.ConnessioneLan = false;
    s.ConnessioneRas = QStringLiteral("linea");
    s.UtenteRas = QStringLiteral("ras");
    s.PasswordRas = QStringLiteral("segreto ras");
    // This value is no assignment to the record: it is written as text to the settings area, and
    // the push has to fetch it from there and turn "12" into the number 12. It must be stored
    // before the push.
    ASSERT_TRUE(AreaImpostazioni().Scrivi({{QStringLiteral("GiorniQuarantena"), QStringLiteral("12")}}));
    ApplicaSettaggiAlServer();

    // The references taken from here on stay in use across the second push at the end of the test,
    // so the push has to update the existing components in place and not replace them.
    const ObjFTPClientServer& c = *mobjFTPClientServer;
    EXPECT_EQ(c.Host(), s.FTPHost);
    EXPECT_EQ(c.User(), s.FTPUser);
    EXPECT_EQ(c.OraInizio0(), s.FTPOraInizio);
    EXPECT_EQ(c.OraFine0(), s.FTPOraFine);
    EXPECT_EQ(c.OraInizio1(), s.FTPOraInizio1);
    EXPECT_EQ(c.OraFine1(), s.FTPOraFine1);
    EXPECT_EQ(c.IntervalloServer(), 7);
    EXPECT_FALSE(c.ConnessioneViva());
    EXPECT_EQ(c.FileSemaforoClient(), s.FileSemaforoMio);
    EXPECT_EQ(c.FileSemaforoHost(), s.FileSemaforoHost);
    // The client has no path of its own among the fields set above: the expected one is the data
    // folder followed by the fixed name ListFtp.txt.
    EXPECT_EQ(c.FileTransazioni(), console.dati.path() + QStringLiteral("/ListFtp.txt"));

    const objFTPServer& f = *mobjFTPServer;
    EXPECT_EQ(f.LocalAdress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(f.Port(), s.FTPServerPort);
    EXPECT_EQ(f.NomeUtente(), s.FTPServerNomeUtente);
    EXPECT_EQ(f.SystemName(), s.FTPServerSystemName);
    EXPECT_EQ(f.QuitMessage(), s.FTPServerQuitMessage);
    EXPECT_EQ(f.WelcomeMessage(), s.FTPServerWelcomeMessage);
    // The test does not set FTPServerPercorsoRoot, so what the start left there is expected, the
    // Root folder below the data folder.
    EXPECT_EQ(f.PercorsoRoot(), console.dati.path() + QStringLiteral("/Root"));
    const ObjVelmora& v = *mobjVelmora;
    // Neither the asynchronous mode nor the interval of 3 comes from a field set above; the 7 in
    // FTPIntervallo belongs to the FTP client. The same holds for the enabled services further
    // down.
    EXPECT_TRUE(v.ModoAsincrono());
    EXPECT_EQ(v.IntervalloServer(), 3);
    EXPECT_EQ(v.GiorniQuarantena(), 12);
    EXPECT_TRUE(v.ProprietaStampa()->ServizioStampaAbilitato());
    EXPECT_EQ(v.ProprietaStampa()->TempoEliminazioneStampeEffettuate(), 200);
    EXPECT_EQ(v.ProprietaStampa()->TempoEliminazioneStampeRespinte(), 0);
    // Plain numbers in the record become enumerators in the engine: 2 in GestioneCopieStampa has
    // to read back as vlgcsStampante, and 2 in StampaCedFax as vlscfSoloInidicati.
    EXPECT_EQ(v.ProprietaStampa()->GestioneCopie(), vlgcsStampante);
    EXPECT_TRUE(v.ProprietaFax()->ServizioFaxModemAbilitato());
    EXPECT_TRUE(v.ProprietaEmail()->ServizioEmailAbilitato());
    EXPECT_TRUE(v.ProprietaNotifica()->ServizioNotificaAbilitato());
    EXPECT_EQ(v.ProprietaFax()->TempoEliminazioneFaxInviati(), 6);
    EXPECT_EQ(v.ProprietaFax()->TempoEliminazioneFaxRespinti(), 255);
    EXPECT_EQ(v.ProprietaFax()->StampaCedolinoFax(), vlscfSoloInidicati);
    EXPECT_TRUE(v.ProprietaFax()->StampaCedolinoPeriodico());
    EXPECT_EQ(v.ProprietaEmail()->TempoEliminazioneEmailInviate(), 4);
    EXPECT_EQ(v.ProprietaEmail()->TempoEliminazioneEmailRespinte(), 0);
    EXPECT_TRUE(v.ProprietaEmail()->StampaCedolinoEmail());
    EXPECT_EQ(v.ProprietaEmail()->TipoCedolinoEmail(), vltceImmagine);
    EXPECT_EQ(v.ProprietaEmail()->NomeStampanteCedolinoEmail(), QStringLiteral("Cedolini email"));
    const CProprietaFax& fax = *v.ProprietaFax();
    EXPECT_TRUE(fax.CreaSoloImmagini());
    // Compared by casting the number itself, so the expectation holds without naming the
    // enumerator that 87 stands for.
    EXPECT_EQ(fax.FormatoImmagini(), enmImageFormat(87));
    EXPECT_EQ(fax.PercorsoPubblicazioneRiepilogo(), console.dati.path());
    EXPECT_EQ(fax.TipoCedolinoFax(), enmTipoCedolinoFax(1));
    EXPECT_EQ(fax.NomeStampanteCedolinoFax(), QStringLiteral("Cedolini"));
    EXPECT_EQ(fax.NomeStampanteCedolinoPeriodico(), QStringLiteral("Periodico"));
    EXPECT_EQ(fax.IntervalloCedolinoPeriodico(), 278784);
    EXPECT_EQ(fax.NomeStampanteFaxInviati(), QStringLiteral("Inviati"));
    EXPECT_EQ(fax.NomeStampanteFaxRespinti(), QStringLiteral("Respinti"));
    EXPECT_EQ(fax.AccessoLineaInterurbana(), QStringLiteral("9"));
    EXPECT_EQ(fax.AccessoLineaUrbana(), QStringLiteral("0"));
    EXPECT_EQ(fax.NumeroTentativi(), 5);
    EXPECT_EQ(fax.IntervalloTentativi(), 10);
    EXPECT_EQ(fax.DeviceInit(), QStringLiteral("ATZ"));
    EXPECT_EQ(fax.DeviceReset(), QStringLiteral("AT&F"));
    EXPECT_EQ(v.ProprietaEmail()->MailServer(), QStringLiteral("smtp.invalid"));
    EXPECT_EQ(v.ProprietaEmail()->MailDomain(), QStringLiteral("esempio.invalid"));
    EXPECT_EQ(v.ProprietaEmail()->IntervalloInvioEmail(), 8667392);
    EXPECT_EQ(v.ProprietaEmail()->FrazioneIntervalloInvioEmail(), 2049);
    EXPECT_EQ(v.ProprietaEmail()->NomeStampanteAcrobat(), QStringLiteral("Pdf Velmora"));
    EXPECT_FALSE(v.ProprietaNotifica()->NotificaEmail());
    EXPECT_TRUE(v.ProprietaNotifica()->NotificaFaxModem());
    EXPECT_EQ(v.ProprietaFax()->IndicativoPaese(), QStringLiteral("41"));
    EXPECT_EQ(v.ProprietaFax()->IndicativoLocalita(), QStringLiteral("091"));
    EXPECT_EQ(v.ProprietaEmail()->PercorsoFilePdf(), console.dati.path() + QStringLiteral("/Pdf Output"));
    EXPECT_FALSE(v.ProprietaRAS()->ConnessioneLAN());
    EXPECT_EQ(v.ProprietaRAS()->NomeConnessione(), QStringLiteral("linea"));
    EXPECT_EQ(v.ProprietaRAS()->NomeUtente(), QStringLiteral("ras"));
    // The password is read through the engine's test helper, unlike the name and the user beside
    // it, which come from ProprietaRAS.
    EXPECT_EQ(ProvaObjVelmora::PasswordRas(v), QStringLiteral("segreto ras"));

    // in development mode the transaction file lies in the development folder
    blnModoSviluppo = true;
    strPercorsoTempSviluppo = console.impostazioni.path();
    ApplicaSettaggiAlServer();
    // Put back right after the push, because the flag is global and would otherwise outlive this
    // test. The two expectations below read what the push stored, so they do not need it any more.
    blnModoSviluppo = false;
    EXPECT_EQ(c.FileTransazioni(), console.impostazioni.path() + QStringLiteral("/ListFtp.txt"));
    EXPECT_EQ(fax.PercorsoPubblicazioneRiepilogo(), console.impostazioni.path());
}

// Two independent flags of the record become one enumerator in the engine. The table holds all
// four combinations; sent alone gives vlcfSeInviato, rejected alone vlcfSeRespinto, and both
// together vlcfSempre.
TEST(ApplicaSettaggiAlServer, CopiaCartaceaDaiDueFlag)
{
    ConsoleAvviata console;
    ASSERT_TRUE(console.ok);
    struct Caso {
        bool inviati, respinti;
        enmCopiaCartaceaFax copia;
    };
    const Caso casi[] = {{true, false, vlcfSeInviato}, {false, true, vlcfSeRespinto}, {true, true, vlcfSempre},
                         {false, false, vlcfNonStampare}};
    // One console serves the four pushes, so each case also has to overwrite the value of the one
    // before: the last must bring vlcfSempre back to vlcfNonStampare, which a push that only sets
    // and never resets would miss.
    for (const Caso& c : casi) {
        udtSettaggi.StampaFaxInviati = c.inviati;
        udtSettaggi.StampaFaxRespinti = c.respinti;
        ApplicaSettaggiAlServer();
        EXPECT_EQ(mobjVelmora->ProprietaFax()->CopiaCartaceaFax(), c.copia) << c.inviati << c.respinti;
    }
}

// The client's password is not among the values read back in the first test. Here it shows by its
// effect: the client logs in to a real FTP peer, once with the peer's password and once with
// another one.
TEST(ApplicaSettaggiAlServer, IlClientFtpEntraSullHostConLaSuaPassword)
{
    for (const bool giusta : {true, false}) {
        SCOPED_TRACE(giusta ? "password giusta" : "password sbagliata");
        // A new console for each round keeps the log files of the two rounds apart; otherwise the
        // line of the first login could be found again in the second.
        ConsoleAvviata console;
        ASSERT_TRUE(console.ok);
        CartellaTemporanea host;
        PeerPyftpdlib peer(host.path(), QStringLiteral("velmora"), QStringLiteral("s3greta"));
        // A listening peer cannot have port 0, so the round stops here when there is nothing to
        // connect to, instead of blaming the client's settings.
        ASSERT_NE(peer.Porta(), 0);
        udtSettaggi.FTPHost = peer.Host();
        udtSettaggi.FTPUser = QStringLiteral("velmora");
        udtSettaggi.FTPPassword = giusta ? QStringLiteral("s3greta") : QStringLiteral("altra");
        // Puts the client's transaction file where the push will point it, in the data folder. It
        // holds the version row and no transactions.
        console.dati.scrivi(QStringLiteral("ListFtp.txt"), "\"Versione:\",\"01.00.00\"\r\n");
        ApplicaSettaggiAlServer();
        QStringList messaggi;
        mobjFTPClientServer->setMessaggio([&messaggi](bool, const QString& testo) { messaggi << testo; });
        mobjFTPClientServer->setTimeout(3000, 3000);
        mobjFTPClientServer->ControlloFileFTP();
        QString log;
        // The outcome is taken from the log. The texts of all files whose names begin with
        // Travasio are joined, so the check does not depend on the rest of the name, and they are
        // decoded from Windows-1252 before the search.
        for (const QString& file : QDir(console.dati.file(QStringLiteral("Logs"))).entryList({QStringLiteral("Travasio*")}))
            log += Cp1252::decode(console.dati.leggi(QStringLiteral("Logs/") + file));
        // The line of a successful connection is demanded only with the right password. The
        // failure line is checked both ways: it must appear with the wrong password and must be
        // absent with the right one.
        if (giusta) {
            EXPECT_TRUE(log.contains(QStringLiteral("ControlloFileFTP> Connesso a '") + peer.Host() + u'\''));
        }
        EXPECT_EQ(log.contains(QStringLiteral("ControlloFileFTP> Impossibile connettersi a '") + peer.Host()), !giusta)
            << log.toStdString();
    }
}

// Proves the server's account by logging in over a socket, since the first test compares the user
// name but not the password.
TEST(ApplicaSettaggiAlServer, IlServerFtpAccettaLAccountConLaSuaPassword)
{
    ConsoleAvviata console;
    ASSERT_TRUE(console.ok);
    console.ServerCompleto();
    ApplicaSettaggiAlServer();
    mobjFTPServer->setStatus(fssStart);
    // Where no listening port can be opened the test is skipped and not failed, because the login
    // cannot be tried there. The connection below uses the port really in use and not the one in
    // the settings.
    if (mobjFTPServer->PortaInAscolto() == 0)
        GTEST_SKIP() << "the FTP server does not listen here";
    QTcpSocket controllo;
    controllo.connectToHost(QHostAddress::LocalHost, quint16(mobjFTPServer->PortaInAscolto()));
    ASSERT_TRUE(controllo.waitForConnected(5000));
    // The greeting has to be read first; left in the buffer, it would be taken for the reply to
    // USER and shift every later answer by one.
    EXPECT_EQ(Risposta(controllo), 220);
    EXPECT_EQ(Risposta(controllo, "USER cliente"), 331);
    EXPECT_EQ(Risposta(controllo, "PASS parola sbagliata"), 530);
    // The login starts again from USER after the refusal, on the same connection, so a wrong
    // password must neither close it nor block the next attempt.
    EXPECT_EQ(Risposta(controllo, "USER cliente"), 331);
    EXPECT_EQ(Risposta(controllo, "PASS parola segreta"), 230);
}

// Takes one setting after another away and checks the four places where the push answers: the
// monitor's text, the two tools, the client's service flag and the server's own state.
TEST(ApplicaSettaggiAlServer, ServiziFtpSenzaImpostazioni)
{
    const QString disattivoClient = QStringLiteral("Servizio FTP client disattivato. Indirizzo 'Host' non impostato");
    struct Caso {
        const char* nome;
        bool host, indirizzo, porta, utente, password;
        bool monitor;
        bool serverAvviato;
        QString testo;   // lblInfoFTP after the push; "prima" when untouched
        bool servizioClient;
    };
    // Without host and address, the client's text gives way to the server's, yet the client's
    // service still goes off. With the monitor hidden the text stays "prima", but both services
    // are treated just as when it shows.
    const Caso casi[] = {
        {"tutto impostato", true, true, true, true, true, true, false, "prima", true},
        {"senza host", false, true, true, true, true, true, false, disattivoClient, false},
        {"senza indirizzo", true, false, true, true, true, true, false,
         "Servizio FTP server disattivato. 'Indirizzo Locale' non impostato", true},
        {"senza indirizzo ne porta", true, false, false, true, true, true, false,
         "Servizio FTP server disattivato. 'Indirizzo Locale' non impostato", true},
        {"senza host ne indirizzo: vince il server", false, false, true, true, true, true, false,
         "Servizio FTP server disattivato. 'Indirizzo Locale' non impostato", false},
        {"senza porta", true, true, false, true, true, true, false,
         "Servizio FTP server disattivato. 'Numero porta' non impostato", true},
        {"senza utente", true, true, true, false, true, true, false,
         "Servizio FTP server disattivato. 'Nome utente' non impostato", true},
        {"senza password", true, true, true, true, false, true, false,
         "Servizio FTP server disattivato. 'Password utente' non impostata", true},
        {"monitor nascosto", false, false, true, true, true, false, false, "prima", false},
        {"server avviato: nulla del server", true, false, true, true, true, true, true, "prima", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ConsoleAvviata console;
        ASSERT_TRUE(console.ok);
        console.ServerCompleto();
        // The first push gives the server its complete settings before it starts. The address is
        // then cleared in the record, and the second push has to leave the running server with its
        // old address, its state and its pressed tool.
        if (c.serverAvviato) {
            ApplicaSettaggiAlServer();
            mobjFTPServer->setStatus(fssStart);
        }
        Settaggi& s = udtSettaggi;
        // The host is assigned in every case because ServerCompleto fills only the server's
        // fields. The other settings are complete by now and are just cleared where the case asks
        // for it.
        s.FTPHost = c.host ? QStringLiteral("host.invalid") : QString();
        if (!c.indirizzo)
            s.FTPServerLocalAddress.clear();
        if (!c.porta)
            s.FTPServerPort = 0;
        if (!c.utente)
            s.FTPServerNomeUtente.clear();
        if (!c.password)
            s.FTPServerPasswordUtente.clear();
        console.Strumento("tMonitor")->setChecked(c.monitor);
        // Both tools are pressed and the client's service is switched on before the push, so
        // whatever is off afterwards was switched off by it. The text "prima" is set after the
        // tools, so that nothing a tool change may trigger can replace the mark.
        console.Strumento("tServizioFTPClient")->setChecked(true);
        console.Strumento("tServizioFTPServer")->setChecked(true);
        console.principale->Monitor()->lblInfoFTP->setText(QStringLiteral("prima"));
        mobjFTPClientServer->setServizioFTPAttivo(true);
        ApplicaSettaggiAlServer();
        EXPECT_EQ(console.TestoFTP(), c.testo);
        // An empty host is handed to the client all the same; switching the service off does not
        // skip the assignment.
        EXPECT_EQ(mobjFTPClientServer->Host(), s.FTPHost);
        EXPECT_EQ(mobjFTPClientServer->ServizioFTPAttivo(), c.servizioClient);
        EXPECT_EQ(console.Strumento("tServizioFTPClient")->isChecked(), c.servizioClient);
        const bool serverCompleto = c.indirizzo && c.porta && c.utente && c.password;
        // The server's tool is released only when a setting is missing and the server is stopped.
        // A running server keeps it pressed even without an address.
        EXPECT_EQ(console.Strumento("tServizioFTPServer")->isChecked(), serverCompleto || c.serverAvviato);
        // The whole "or" is the condition of the choice: a running server keeps the loopback
        // address, while a stopped one takes even an empty address from the record.
        EXPECT_EQ(mobjFTPServer->LocalAdress(), c.serverAvviato || c.indirizzo ? QStringLiteral("127.0.0.1") : QString());
        // The push never starts the server in these cases: with complete settings and the tool
        // pressed it still stays at fssStop.
        EXPECT_EQ(mobjFTPServer->Status(), c.serverAvviato ? fssStart : fssStop);
    }
}

// Makes one step of the push fail and answers the question in three ways. Abort ends the push,
// Ignore goes on with the next step, and Retry repeats the failing step, which fails again and
// asks a second time.
TEST(ApplicaSettaggiAlServer, UnErroreChiedeSeRiprovareProseguireOFinire)
{
    struct Caso {
        const char* nome;
        std::vector<QMessageBox::StandardButton> risposte;
        qsizetype domande;
        bool motoreImpostato;   // the rows after the failing one ran
    };
    const Caso casi[] = {
        {"interrompi", {QMessageBox::Abort}, 1, false},
        {"ignora", {QMessageBox::Ignore}, 1, true},
        {"riprova poi ignora", {QMessageBox::Retry, QMessageBox::Ignore}, 2, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ConsoleAvviata console;
        ASSERT_TRUE(console.ok);
        // Clears the questions counted so far, so that the numbering of the answers begins at 0
        // with the first question of the push. For "riprova poi ignora" question 0 gets Retry and
        // question 1 gets Ignore.
        console.domande.clear();
        for (size_t i = 0; i < c.risposte.size(); ++i)
            console.risposte[qsizetype(i)] = c.risposte[i];
        // A folder that does not exist makes the step for the server's root path fail, and
        // repeating it cannot help because nothing creates the folder.
        udtSettaggi.FTPServerPercorsoRoot = console.dati.path() + QStringLiteral("/non esiste");
        udtSettaggi.PrefissoInternazionale = QStringLiteral("44");
        // The prefix serves as a trace. It is emptied in the engine while the record holds "44",
        // and since the engine comes after the FTP server, "44" turns up there only if the push
        // went past the failing step.
        mobjVelmora->ProprietaFax()->setIndicativoPaese(QString());
        ApplicaSettaggiAlServer();
        // Asserted and not just expected, because the next lines index the first question and need
        // it to exist.
        ASSERT_EQ(console.domande.size(), c.domande);
        EXPECT_TRUE(console.domande[0].contains(QStringLiteral("Errore 76"))) << console.domande[0].toStdString();
        EXPECT_TRUE(console.domande[0].contains(QStringLiteral("ApplicaSettaggiAlServer")));
        EXPECT_EQ(mobjVelmora->ProprietaFax()->IndicativoPaese(), c.motoreImpostato ? QStringLiteral("44") : QString());
    }
}

// Covers the tools that depend on running work, on SoloImmagini and on WebUpdateSiglaCliente. The
// first half concerns the cancel tools, the second the others, case by case on the same console.
TEST(ConfiguraLayout, StrumentiSecondoServiziEImpostazioni)
{
    ConsoleAvviata console;
    ASSERT_TRUE(console.ok);
    for (const char* chiave : {"tAnnullaStampa32", "tAnnullaStampa16", "tAnnullaFaxModem32", "tAnnullaFaxModem16",
                               "tAnnullaEmail32", "tAnnullaEmail16", "tAnnullaPDF32", "tAnnullaPDF16"}) {
        SCOPED_TRACE(chiave);
        QAction* annulla = console.Strumento(chiave);
        // Each cancel tool starts hidden, pressed and enabled, the opposite of what is expected on
        // all three counts, so a property that ConfiguraLayout forgets is noticed.
        annulla->setVisible(false);
        annulla->setChecked(true);
        annulla->setEnabled(true);
    }
    ConfiguraLayout();
    for (const char* chiave : {"tAnnullaStampa32", "tAnnullaStampa16", "tAnnullaFaxModem32", "tAnnullaFaxModem16",
                               "tAnnullaEmail32", "tAnnullaEmail16", "tAnnullaPDF32", "tAnnullaPDF16"}) {
        SCOPED_TRACE(chiave);
        EXPECT_TRUE(console.Strumento(chiave)->isVisible());
        EXPECT_FALSE(console.Strumento(chiave)->isChecked());
        EXPECT_FALSE(console.Strumento(chiave)->isEnabled());   // nothing in transmission
    }

    struct Caso {
        const char* nome;
        bool soloImmagini;
        const char* sigla;
        bool novendo;       // a web update is under way
        bool novendoAbilitato;
    };
    const Caso casi[] = {
        {"sigla", false, "ABC", false, true},
        {"sigla di soli spazi", true, "   ", false, false},
        {"aggiornamento in corso: intatti", false, "   ", true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        udtSettaggi.SoloImmagini = c.soloImmagini;
        // Three spaces must count as no text at all, so the second case disables both tools
        // although the string is not empty.
        udtSettaggi.WebUpdateSiglaCliente = QString::fromUtf8(c.sigla);
        QObject aggiornamento;
        // A bare QObject is enough to stand for a running update, because these cases depend on
        // the pointer being set and on nothing in the object.
        mobjNovendo = c.novendo ? &aggiornamento : nullptr;
        // Both tools start enabled. In the last case the text is blank and would disable them, so
        // finding them enabled shows that a running update keeps ConfiguraLayout away from them.
        console.Strumento("tNovendo16")->setEnabled(true);
        console.Strumento("tNovendo32")->setEnabled(true);
        ConfiguraLayout();
        // Reset before the object leaves scope at the end of the round, or the global would point
        // to a destroyed object.
        mobjNovendo = nullptr;
        EXPECT_EQ(console.Strumento("tFaxInConferma")->isVisible(), c.soloImmagini);
        EXPECT_EQ(console.Strumento("tNovendo16")->isEnabled(), c.novendoAbilitato);
        EXPECT_EQ(console.Strumento("tNovendo32")->isEnabled(), c.novendoAbilitato);
    }
}

// Here ConfiguraLayout meets a server that is already running, with components or settings taken
// away. Unlike ApplicaSettaggiAlServer, which leaves a running server alone, it has to stop one
// that lacks a setting.
TEST(ConfiguraLayout, StrumentiFtpETestoDelMonitor)
{
    struct Caso {
        const char* nome;
        bool client, server;   // the components exist
        bool host, password;
        bool monitor;
        const char* testo;
        bool clientVisibile, clientPremuto, serverVisibile, serverPremuto;
    };
    // The server's text wins over the client's when both could be shown: "senza host" ends with
    // the server's line, and the client's line remains only in "senza server". A missing component
    // hides its tool, while a missing setting only releases it.
    const Caso casi[] = {
        {"tutto", true, true, true, true, true, "Servizio FTP server attivato", true, true, true, true},
        {"senza host", true, true, false, true, true, "Servizio FTP server attivato", true, false, true, true},
        {"senza password", true, true, true, false, true,
         "Servizio FTP server disattivato. 'Password utente' non impostata", true, true, true, false},
        {"senza client", false, true, true, true, true, "Servizio FTP server attivato", false, false, true, true},
        {"senza server", true, false, false, true, true,
         "Servizio FTP client disattivato. Indirizzo 'Host' non impostato", true, false, false, false},
        {"monitor nascosto", true, true, true, false, false, "prima", true, true, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ConsoleAvviata console;
        ASSERT_TRUE(console.ok);
        console.ServerCompleto();
        // The server is configured and started while its settings are complete. The password is
        // cleared in the record only afterwards, which is how a running server comes to lack one.
        ApplicaSettaggiAlServer();
        mobjFTPServer->setStatus(fssStart);
        udtSettaggi.FTPHost = c.host ? QStringLiteral("host.invalid") : QString();
        if (!c.password)
            udtSettaggi.FTPServerPasswordUtente.clear();
        // A component is made to look absent by setting its global pointer to null. The object
        // lives on and is kept here, so that the pointers can be put back and the server's state
        // still be read after the call.
        ObjFTPClientServer* client = mobjFTPClientServer;
        objFTPServer* server = mobjFTPServer;
        if (!c.client)
            mobjFTPClientServer = nullptr;
        if (!c.server)
            mobjFTPServer = nullptr;
        console.Strumento("tMonitor")->setChecked(c.monitor);
        console.principale->Monitor()->lblInfoFTP->setText(QStringLiteral("prima"));
        console.principale->Monitor()->lblInfoStampa->setText(QStringLiteral("prima"));
        ConfiguraLayout();
        // Restored before the expectations, so that the console is taken down with its components
        // in place whatever the checks say.
        mobjFTPClientServer = client;
        mobjFTPServer = server;
        EXPECT_EQ(console.TestoFTP(), QString::fromUtf8(c.testo));
        EXPECT_EQ(console.Strumento("tServizioFTPClient")->isVisible(), c.clientVisibile);
        // The transfer log's tool has no setting of its own: it shows exactly when the client's
        // tool does.
        EXPECT_EQ(console.Strumento("tLogTravasio")->isVisible(), c.clientVisibile);
        EXPECT_EQ(console.Strumento("tServizioFTPClient")->isChecked(), c.clientPremuto);
        EXPECT_EQ(console.Strumento("tServizioFTPServer")->isVisible(), c.serverVisibile);
        EXPECT_EQ(console.Strumento("tServizioFTPServer")->isChecked(), c.serverPremuto);
        // a server that lacks a setting is stopped; a complete one is left as it is
        EXPECT_EQ(server->Status(), c.server && !c.password ? fssStop : fssStart);
        // the monitor is laid out again only while it shows
        EXPECT_EQ(console.principale->Monitor()->lblInfoStampa->text(),
                  c.monitor ? QStringLiteral("Servizio stampe attivato") : QStringLiteral("prima"));
    }
}
