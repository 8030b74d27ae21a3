/*
 * Runs whole sending cycles of the e-mail server over a LAN connection against an SMTP sink, then
 * checks what the sink received, the state left in the records, the reports and the log. Avvia
 * must come first, since it starts the server and stores the sink that Accoda addresses the
 * e-mails to. Ciclo_ then starts a cycle and runs the event loop until the server is no longer
 * busy. A test that runs a second cycle first puts the server back to ready with
 * ImpostaStatoServerSuPronto.
 */
#include "components/email/ObjEmailServer.h"
#include "platform/mail/SessioneSmtp.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include "common/Cp1252.h"
#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The folder is declared before the server, so the server is destroyed first, while its files
// still have a place to be. The sink belongs to the test body; the fixture only points to it.
class Ciclo : public ::testing::Test {
protected:
    void Avvia(SinkSmtp& sink)
    {
        m_sink = &sink;
        server.InizializzaServer(cartella.path());
        // The interval is in seconds; one second keeps a cycle of several e-mails well inside the
        // waits below.
        server.setIntervalloServer(1);
        server.ProprietaConnessione().setConnessioneLAN(true);
        QDir(cartella.path()).mkdir(QStringLiteral("Rapporti"));
        server.setDirectoryRapportiEmail(cartella.file(QStringLiteral("Rapporti")));
    }
    // The caller shares the record with the queue, so it can read the outcome from it after the
    // cycle. An account "mario" gets the password "pw-mario", the pair the sinks are given with
    // --user; without an account no login is set.
    std::shared_ptr<ObjEmail> Accoda(const QString& id, const QString& account = {})
    {
        auto e = std::make_shared<ObjEmail>();
        e->setIdEmail(id);
        e->setMailServer(m_sink->Server());
        e->setFrom(QStringLiteral("Ufficio"));
        e->setFromAddr(QStringLiteral("ufficio@velmora.localhost"));
        e->setSendTo(QStringLiteral("Mario"));
        e->setSendToAddr(QStringLiteral("mario@example.it"));
        e->setSubject(QStringLiteral("Documento ") + id);
        // The accented letter makes the body differ between Cp1252 and UTF-8, so comparing the
        // received text also checks the conversion.
        e->setBodyTextFile(cartella.scrivi(id + QStringLiteral(".bdy"), Cp1252::encode(QStringLiteral("Corpo di ") + id + QStringLiteral(" è qui\r\n"))));
        if (!account.isEmpty()) {
            e->setAccountName(account);
            e->setAccountPassword(QStringLiteral("pw-") + account);
        }
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(server.ListaEmail().AddEmail(e));
        return e;
    }
    // Runs the cycle until it rests.
    void Ciclo_(int ms = 30000)
    {
        server.InviaListaEmail();
        // The wait also runs the event loop that the timed cycle needs. It relies on the server
        // being busy by the time InviaListaEmail returns; otherwise it would end at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server.ServerOccupato(); }, ms)) << "ciclo non concluso";
    }

    CartellaTemporanea cartella;
    ObjEmailServer server;
    SinkSmtp* m_sink = nullptr;
};

// A report that cannot be opened reads as empty text. A check that something is absent would then
// pass by itself, so it needs a check beside it that some text was found.
QString Ert(const CartellaTemporanea& c, const QString& id)
{
    QFile f(c.file(QStringLiteral("Rapporti/") + id + QStringLiteral(".ert")));
    return f.open(QIODevice::ReadOnly) ? Cp1252::decode(f.readAll()) : QString();
}

// The server's own log files of the week, together.
QString Log(const CartellaTemporanea& c)
{
    QString testo;
    const QDir cartella(c.file(QStringLiteral("Logs")));
    for (const QString& nome : cartella.entryList({QStringLiteral("Postrel*")})) {
        QFile f(cartella.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            testo += Cp1252::decode(f.readAll());
    }
    return testo;
}

} // namespace

TEST_F(Ciclo, CodaVuotaSiConnetteEDisconnetteSenzaInviare)
{
    SinkSmtp sink;
    Avvia(sink);
    Ciclo_();
    EXPECT_EQ(server.StatoServer(), esssDisconnesso);
    // The getter turns a stored 0 into 1, so a progress bar never gets an empty range even when
    // nothing was queued.
    EXPECT_EQ(server.ProgressBarMax(), 1);
    EXPECT_TRUE(sink.Messaggi().isEmpty());
    server.ImpostaStatoServerSuPronto();
    EXPECT_EQ(server.StatoServer(), esssPronto);
}

// Two queued e-mails give three messages: E1, the notice of E1 to its sender, then E2. The notice
// leaves from the server's own address but with E1's login, before the next e-mail takes its turn.
TEST_F(Ciclo, DueEmailEUnaNotificaInOrdineOgnunaColSuoLogin)
{
    CaProva ca;
    SinkSmtp sink(ca.OpzioniSink() + QStringList{"--user", "mario:pw-mario", "--user", "luigi:pw-luigi"});
    Avvia(sink);
    // The sink uses the test's own CA, so the server has to be given that bundle; with none set it
    // checks against the system store.
    server.setFileCaSmtp(ca.Ca());
    server.setIndirizzoEmailServer(QStringLiteral("Server Velmora"));
    server.setIndirizzoEmailServerAddr(QStringLiteral("server@velmora.localhost"));
    auto uno = Accoda(QStringLiteral("E1"), QStringLiteral("mario"));
    uno->setSendToSender(true);
    auto due = Accoda(QStringLiteral("E2"), QStringLiteral("luigi"));
    Ciclo_();
    EXPECT_EQ(server.StatoServer(), esssDisconnesso);
    const auto messaggi = sink.Attendi(3);
    // ASSERT stops the test here if a message is missing, since the lines below index the list up
    // to 2.
    ASSERT_EQ(messaggi.size(), 3);
    EXPECT_EQ(SinkSmtp::Valori(messaggi[0], "Subject"), QStringList{"Documento E1"});
    EXPECT_EQ(SinkSmtp::Destinatari(messaggi[1]), QStringList{"ufficio@velmora.localhost"});
    EXPECT_EQ(messaggi[1]["mail_from"].toString(), QStringLiteral("server@velmora.localhost"));
    EXPECT_TRUE(messaggi[1]["text"].toString().startsWith(QStringLiteral("Email inviata con successo.")));
    EXPECT_TRUE(messaggi[1]["text"].toString().contains(QStringLiteral("Corpo di E1 è qui")));
    EXPECT_EQ(SinkSmtp::Valori(messaggi[2], "Subject"), QStringList{"Documento E2"});
    EXPECT_EQ(messaggi[0]["login"].toString(), QStringLiteral("mario"));
    EXPECT_EQ(messaggi[1]["login"].toString(), QStringLiteral("mario"));
    EXPECT_EQ(messaggi[2]["login"].toString(), QStringLiteral("luigi"));
    EXPECT_EQ(SinkSmtp::Valori(messaggi[2], "X-VelmoraIdDocumento"), QStringList{"E2"});
    EXPECT_EQ(messaggi[0]["text"].toString().replace("\r\n", "\n"), QStringLiteral("Corpo di E1 è qui\n"));
    EXPECT_EQ(uno->StatoEmail(), esseInviato);
    EXPECT_EQ(due->StatoEmail(), esseInviato);
    EXPECT_GT(due->OraFineTrasmissione().seriale(), 0);
    // The count is of queue records, not of messages: the notice has no record of its own, so
    // three messages still count as two.
    EXPECT_EQ(server.ListaEmail().CountInviate(), 2);
    const QString ert = Ert(cartella, QStringLiteral("E1"));
    EXPECT_TRUE(ert.contains(QStringLiteral("> AUTH ")));
    EXPECT_EQ(ert.count(QStringLiteral("> STARTTLS")), 2);   // the e-mail and its notice
    EXPECT_FALSE(ert.contains(QStringLiteral("pw-mario")));
    for (const QJsonObject& accesso : sink.Accessi())
        EXPECT_TRUE(accesso.value("tls").toBool());
    server.ListaEmail().RemoveEmailInviateRespinte();
    EXPECT_EQ(server.ListaEmail().Count(), 0);
}

// A server that gives no TLS never sees an account's password: the e-mail fails as a failed connection and
// the operator reads why in the report, the monitor and the log. Only a relay named for it takes the password
// in clear, with a warning at each send.
TEST_F(Ciclo, LaPasswordNonVaAUnServerSenzaCifratura)
{
    SinkSmtp sink({"--user", "mario:pw-mario", "--no-tls-for-auth"});
    Avvia(sink);
    auto e = Accoda(QStringLiteral("S1"), QStringLiteral("mario"));
    Ciclo_();
    EXPECT_EQ(e->ErrorCode(), 9);
    EXPECT_EQ(e->StatoEmail(), esseRespinto);
    // No login reached the sink at all, so the refusal came before the password was sent.
    EXPECT_TRUE(sink.Accessi().isEmpty());
    EXPECT_TRUE(sink.Messaggi().isEmpty());
    const QString testo = QString::fromUtf8(SenzaCifratura);
    EXPECT_TRUE(Ert(cartella, QStringLiteral("S1")).contains(testo));
    EXPECT_FALSE(server.RigheMonitor().filter(testo).isEmpty());
    EXPECT_TRUE(Log(cartella).contains(QStringLiteral("IdEmail: 'S1': ") + testo));

    // Clears the rejected S1, so that the second cycle has only S2 to send. This works only at
    // rest: a busy server makes the removal return without doing anything.
    server.ListaEmail().RemoveEmailInviateRespinte();
    server.ImpostaStatoServerSuPronto();
    // The first entry does not match and the second is a bare host, so the list is searched past a
    // miss and a host without a port is enough.
    server.setServerSmtpInChiaro({QStringLiteral("altro.local"), QStringLiteral("127.0.0.1")});
    auto ammessa = Accoda(QStringLiteral("S2"), QStringLiteral("mario"));
    Ciclo_();
    EXPECT_EQ(ammessa->StatoEmail(), esseInviato);
    ASSERT_EQ(sink.Accessi().size(), 1);
    EXPECT_FALSE(sink.Accessi().at(0).value("tls").toBool());
    EXPECT_EQ(Log(cartella).count(QStringLiteral("Password inviata in chiaro al server SMTP '") + m_sink->Server()), 1);
}

// The two e-mails fail in different places: R1 when the sink answers the recipient with 550, R2 on
// a file that is not there. Neither failure stops the cycle, which still ends disconnected rather
// than in error.
TEST_F(Ciclo, InvioRifiutatoEAllegatoMancanteRespingonoEIlCicloProsegue)
{
    SinkSmtp sink({"--reply", "RCPT=550"});
    Avvia(sink);
    auto rifiutata = Accoda(QStringLiteral("R1"));
    auto senzaFile = Accoda(QStringLiteral("R2"));
    senzaFile->setAttachFiles(cartella.file(QStringLiteral("manca.pdf")));
    Ciclo_();
    EXPECT_EQ(server.StatoServer(), esssDisconnesso);
    EXPECT_EQ(rifiutata->StatoEmail(), esseRespinto);
    EXPECT_EQ(rifiutata->ErrorCode(), 8);
    EXPECT_EQ(senzaFile->StatoEmail(), esseRespinto);
    EXPECT_EQ(senzaFile->ErrorCode(), 15000);
    EXPECT_EQ(server.ListaEmail().CountRespinte(), 2);
}

TEST_F(Ciclo, AnnulloTraDueInviiRespingeLeRimasteCon20)
{
    SinkSmtp sink;
    Avvia(sink);
    auto uno = Accoda(QStringLiteral("A1"));
    auto due = Accoda(QStringLiteral("A2"));
    server.InviaListaEmail();
    // Starts the cycle without Ciclo_, because the cancel has to fall inside it: after A1 is
    // marked as sent and before A2 goes out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return uno->StatoEmail() == esseInviato; }, 20000));
    server.AnnullaInvioEmail();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.ServerOccupato(); }, 20000));
    EXPECT_EQ(due->StatoEmail(), esseRespinto);
    EXPECT_EQ(due->ErrorCode(), 20);
    EXPECT_EQ(server.StatoServer(), esssAnnullato);
    EXPECT_EQ(server.ErroreServer(), QStringLiteral("Invio annullato dall'utente"));
    EXPECT_EQ(sink.Messaggi().size(), 1);
}

TEST_F(Ciclo, SecondoAvvioRifiutatoETerminaRilasciaLaCoda)
{
    SinkSmtp sink;
    Avvia(sink);
    try {
        server.InizializzaServer(cartella.path());
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 440);
    }
    // The refused second start leaves the running server as it was; only TerminaServer ends it,
    // and from then on asking for the queue raises the same error 440.
    EXPECT_TRUE(server.ServerInizializzato());
    server.TerminaServer();
    EXPECT_FALSE(server.ServerInizializzato());
    try {
        server.ListaEmail();
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 440);
    }
}
