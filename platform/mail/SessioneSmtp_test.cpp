/*
 * Drives sessions against SinkSmtp, a local server whose options make it refuse, stall, drop or
 * offer TLS. As the case needs, the tests compare the EsitoSessioneSmtp returned, the report file
 * or its live lines, and what the sink recorded. Messaggio builds a valid message for them to
 * spoil or extend, and Invia runs it to its end. The login tests check that the password travels
 * over TLS unless the message allows it in clear, and that it stays out of the report either way.
 * The last test goes through InvioSmtp instead, for the order of its signals and a cancel.
 */
#include "platform/mail/InvioSmtp.h"
#include "platform/mail/SessioneSmtp.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// A valid message without login or attachment. The recipients' last values 1, 2 and 3 come out as
// To, Cc and no header at all, and the accented letters exercise the encoding of header and body.
// The reply timeout of 2 seconds keeps the stalled case short.
MessaggioEmail Messaggio(const QString& server)
{
    MessaggioEmail m;
    m.server = server;
    m.dominio = QStringLiteral("velmora.localhost");
    m.nomeMittente = QStringLiteral("Ufficio Però");
    m.indirizzoMittente = QStringLiteral("ufficio@velmora.localhost");
    m.oggetto = QStringLiteral("Fattura n. 12");
    m.destinatari = {{QStringLiteral("Mario Rossi"), QStringLiteral("mario@example.it"), 1},
                     {QString(), QStringLiteral("copia@example.it"), 2},
                     {QStringLiteral("Nascosto"), QStringLiteral("nascosto@example.it"), 3}};
    m.intestazioniAggiunte = {{QStringLiteral("X-VelmoraIdDocumento"), QStringLiteral("DOC42")}};
    m.corpo = QStringLiteral("Gentile cliente,\r\nin allegato la fattura. Città: Forlì\r\n");
    m.secondiConnessione = 5;
    m.secondiRisposta = 2;
    return m;
}

struct Sessione {
    EsitoSessioneSmtp esito;
    QStringList righe;
};

// The callback may hold s by reference because InviaMessaggioSmtp blocks until the session ends.
// With annullato and avanzamento left empty, nothing here can cancel a session.
Sessione Invia(const MessaggioEmail& m)
{
    Sessione s;
    EventiSessioneSmtp eventi;
    eventi.riga = [&s](const QString& testo, int) { s.righe << testo; };
    s.esito = InviaMessaggioSmtp(m, eventi);
    return s;
}

} // namespace

TEST(SessioneSmtp, MessaggioConDestinatariCorpoEAllegatoArrivaAlSink)
{
    SinkSmtp sink;
    CartellaTemporanea cartella;
    // The zero byte lands in the run of x, which starts at index 9, so an attachment handled as a
    // C string would arrive cut to 100 bytes. The size, 5016 bytes, spreads the base64 over many
    // lines.
    QByteArray pdf = "%PDF-1.4\n" + QByteArray(5000, 'x') + "\n%%EOF\n";
    pdf[100] = '\0';
    MessaggioEmail m = Messaggio(sink.Server());
    m.allegati << cartella.scrivi(QStringLiteral("DOC42.pdf"), pdf);
    m.fileRapporto = cartella.file(QStringLiteral("DOC42.ert"));

    const Sessione s = Invia(m);
    ASSERT_EQ(s.esito.codice, 0) << s.esito.dettaglio.toStdString();
    EXPECT_FALSE(s.esito.cifrata);
    const auto messaggi = sink.Attendi(1);
    ASSERT_EQ(messaggi.size(), 1);
    const QJsonObject& arrivato = messaggi.at(0);
    EXPECT_EQ(arrivato.value("mail_from").toString(), QStringLiteral("ufficio@velmora.localhost"));
    // The envelope names all three recipients, while the headers below show only the To and Cc
    // ones: the hidden address must not appear in a Bcc field.
    EXPECT_EQ(SinkSmtp::Destinatari(arrivato),
              (QStringList{"mario@example.it", "copia@example.it", "nascosto@example.it"}));
    EXPECT_EQ(SinkSmtp::Valori(arrivato, "To"), QStringList{"Mario Rossi <mario@example.it>"});
    EXPECT_EQ(SinkSmtp::Valori(arrivato, "Cc"), QStringList{"copia@example.it"});
    EXPECT_TRUE(SinkSmtp::Valori(arrivato, "Bcc").isEmpty());
    EXPECT_EQ(SinkSmtp::Valori(arrivato, "From"), QStringList{"Ufficio Però <ufficio@velmora.localhost>"});
    EXPECT_EQ(SinkSmtp::Valori(arrivato, "Subject"), QStringList{"Fattura n. 12"});
    EXPECT_EQ(SinkSmtp::Valori(arrivato, "X-VelmoraIdDocumento"), QStringList{"DOC42"});
    // Line ends are brought to LF on the arrived side, so the comparison does not depend on how
    // the sink reports them.
    EXPECT_EQ(arrivato.value("text").toString().replace("\r\n", "\n"),
              QStringLiteral("Gentile cliente,\nin allegato la fattura. Città: Forlì\n"));
    const QJsonArray allegati = arrivato.value("attachments").toArray();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_EQ(allegati.at(0)["filename"].toString(), QStringLiteral("DOC42.pdf"));
    EXPECT_EQ(allegati.at(0)["type"].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(QByteArray::fromBase64(allegati.at(0)["data"].toString().toLatin1()), pdf);

    // the report holds the conversation, never the message data
    const QByteArray rapporto = cartella.leggi(QStringLiteral("DOC42.ert"));
    // A command and a reply must be there, so that the absence of body and subject below does not
    // pass on an empty report.
    EXPECT_TRUE(rapporto.contains("> MAIL FROM:<ufficio@velmora.localhost>"));
    EXPECT_TRUE(rapporto.contains("< 250 Messaggio accettato"));
    EXPECT_FALSE(rapporto.contains("Gentile cliente"));
    EXPECT_FALSE(rapporto.contains("Subject:"));
    // The sink is used without TLS here, and the warning must come once, not for each command.
    EXPECT_EQ(rapporto.count("Connessione non cifrata"), 1);
}

// Puts line breaks and a Bcc field into each free text that ends up in a header: subject, sender
// name, recipient name, and value and name of an added header. The session must still succeed,
// with the breaks dropped and the rest kept as text, so "Fattura\r\nBcc: ..." arrives as the
// subject "FatturaBcc: ...".
TEST(SessioneSmtp, IntestazioniIniettateNonAggiungonoCampiNeDestinatari)
{
    SinkSmtp sink;
    MessaggioEmail m = Messaggio(sink.Server());
    m.oggetto = QStringLiteral("Fattura\r\nBcc: intruso@example.it");
    m.nomeMittente = QStringLiteral("Ufficio\r\nBcc: intruso2@example.it");
    m.destinatari = {{QStringLiteral("Mario\nBcc: intruso3@example.it"), QStringLiteral("mario@example.it"), 1}};
    m.intestazioniAggiunte = {{QStringLiteral("X-VelmoraIdDocumento"), QStringLiteral("D1\r\nBcc: intruso4@example.it")},
                              {QStringLiteral("Bcc: x\r\nX-A"), QStringLiteral("v")}};
    ASSERT_EQ(Invia(m).esito.codice, 0);
    const auto messaggi = sink.Attendi(1);
    ASSERT_EQ(messaggi.size(), 1);
    // The envelope is checked as well as the headers, since an injected address would do its work
    // there.
    EXPECT_EQ(SinkSmtp::Destinatari(messaggi.at(0)), QStringList{"mario@example.it"});
    EXPECT_EQ(SinkSmtp::Valori(messaggi.at(0), "Subject"), QStringList{"FatturaBcc: intruso@example.it"});
    EXPECT_TRUE(SinkSmtp::Valori(messaggi.at(0), "Bcc").isEmpty());
    EXPECT_EQ(SinkSmtp::Valori(messaggi.at(0), "X-VelmoraIdDocumento"), QStringList{"D1Bcc: intruso4@example.it"});
}

// One sink serves the whole table, so its empty message list at the end covers every case at once.
TEST(SessioneSmtp, IndirizziEServerNonValidiNonInvianoNulla)
{
    SinkSmtp sink;
    // guasta spoils one field of an otherwise valid message, so the code can only come from that
    // field.
    struct Caso { const char* nome; long codice; std::function<void(MessaggioEmail&)> guasta; };
    const Caso casi[] = {
        {"mittente", 7, [](MessaggioEmail& m) { m.indirizzoMittente = QStringLiteral("a@b.it>\r\nRCPT TO:<x@y.it"); }},
        {"destinatario", 8, [](MessaggioEmail& m) { m.destinatari[1].indirizzo = QStringLiteral("copia"); }},
        {"destinatario vuoto", 8, [](MessaggioEmail& m) { m.destinatari[0].indirizzo.clear(); }},
        {"nessun server", 15, [](MessaggioEmail& m) { m.server.clear(); }},
        {"server", 9, [](MessaggioEmail& m) { m.server = QStringLiteral("127.0.0.1:25/x"); }},
        {"dominio", 5, [](MessaggioEmail& m) { m.dominio = QStringLiteral("a b"); }},
    };
    for (const Caso& c : casi) {
        MessaggioEmail m = Messaggio(sink.Server());
        c.guasta(m);
        EXPECT_EQ(Invia(m).esito.codice, c.codice) << c.nome;
    }
    EXPECT_TRUE(sink.Messaggi().isEmpty());
}

// Maps what a server does in each phase to the code: a refused sender 7, a refused recipient 8,
// refused data 18, a wrong password 24. A connection dropped at RCPT also gives 18, and silence
// after MAIL gives 27 once the 2 seconds of secondiRisposta are over.
TEST(SessioneSmtp, RisposteDelServerDiventanoCodici)
{
    struct Caso { QStringList opzioni; bool login; long codice; };
    const Caso casi[] = {
        {{"--reply", "MAIL=550"}, false, 7},
        {{"--reply", "RCPT=550"}, false, 8},
        {{"--reply", "DATA=554"}, false, 18},
        {{"--user", "mario:giusta"}, true, 24},
        {{"--drop", "RCPT"}, false, 18},
        {{"--stall", "MAIL"}, false, 27},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzioni.join(' ').toStdString());
        // This option lets the login case reach the password check without TLS; the message has to
        // allow it too, through loginInChiaroAmmesso.
        SinkSmtp sink(c.opzioni + QStringList{"--no-tls-for-auth"});
        MessaggioEmail m = Messaggio(sink.Server());
        if (c.login) {
            m.utente = QStringLiteral("mario");
            m.password = QStringLiteral("sbagliata");
            m.loginInChiaroAmmesso = true;
        }
        EXPECT_EQ(Invia(m).esito.codice, c.codice);
        EXPECT_TRUE(sink.Messaggi().isEmpty());
    }
    // nobody listens
    QTcpServer chiuso;
    // The port was free a moment ago and is closed again, so the connection is refused.
    ASSERT_TRUE(chiuso.listen(QHostAddress::LocalHost));
    const QString server = QStringLiteral("127.0.0.1:%1").arg(chiuso.serverPort());
    chiuso.close();
    EXPECT_EQ(Invia(Messaggio(server)).esito.codice, 9);
}

TEST(SessioneSmtp, StartTlsConAuthECertificatoVerificato)
{
    CertificatoProva certificato;
    SinkSmtp sink(certificato.OpzioniSink() + QStringList{"--user", "mario:segreta"});
    CartellaTemporanea cartella;
    // The host in the URL is the name libcurl compares with the certificate, so the server is
    // addressed as localhost here.
    MessaggioEmail m = Messaggio(QStringLiteral("localhost:%1").arg(sink.Porta()));
    m.utente = QStringLiteral("mario");
    m.password = QStringLiteral("segreta");
    m.fileCa = certificato.Certificato();
    m.fileRapporto = cartella.file(QStringLiteral("tls.ert"));
    const Sessione s = Invia(m);
    ASSERT_EQ(s.esito.codice, 0) << s.esito.dettaglio.toStdString();
    // The encryption is confirmed from both ends: by the session's own result and by what the sink
    // recorded.
    EXPECT_TRUE(s.esito.cifrata);
    const auto messaggi = sink.Attendi(1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).value("tls").toBool());
    EXPECT_EQ(messaggi.at(0).value("login").toString(), QStringLiteral("mario"));
    const QByteArray rapporto = cartella.leggi(QStringLiteral("tls.ert"));
    EXPECT_TRUE(rapporto.contains("> STARTTLS"));
    EXPECT_FALSE(rapporto.contains("non cifrata"));
    EXPECT_FALSE(rapporto.contains("segreta"));
    // An AUTH PLAIN answer is the base64 of zero, user, zero, password: 1 + 5 + 1 + 7 = 14 bytes.
    // The length is spelled out because the literal begins with a zero byte.
    EXPECT_FALSE(rapporto.contains(QByteArray("\0mario\0segreta", 14).toBase64()));

    // the same server without its CA: the certificate is refused, nothing goes in clear
    m.fileCa.clear();
    // The sink still holds one message, the first, so the refused certificate stopped the second
    // send before its data.
    EXPECT_EQ(Invia(m).esito.codice, 9);
    EXPECT_EQ(sink.Messaggi().size(), 1);
}

// Whoever can alter the way to the server can strip STARTTLS: a login goes only over TLS, and a server that
// gives none gets nothing, the password least of all. Without a login TLS is taken when offered.
TEST(SessioneSmtp, LaPasswordViaggiaSoloCifrata)
{
    // Two authorities: the message trusts ca in every case, so a sink showing autofirmato must be
    // refused.
    CaProva ca;
    CertificatoProva autofirmato;
    enum Modo { SenzaStartTls, StartTls454, Tls, Autofirmato, TlsImplicito };
    struct Caso {
        const char* nome;
        Modo modo;
        bool login;
        long codice;
        bool passwordArrivata;
        bool testoSenzaCifratura;
    };
    // The self-signed rows fail even without a login: TRY accepts a server that has no TLS, not
    // one whose certificate does not check out. They also keep libcurl's own words, since
    // SenzaCifratura is for a server that gives no TLS at all.
    const Caso casi[] = {
        {"senza STARTTLS, login", SenzaStartTls, true, 9, false, true},
        {"senza STARTTLS", SenzaStartTls, false, 0, false, false},
        {"STARTTLS 454, login", StartTls454, true, 9, false, true},
        {"STARTTLS 454", StartTls454, false, 0, false, false},
        {"TLS, login", Tls, true, 0, true, false},
        {"TLS", Tls, false, 0, false, false},
        {"autofirmato, login", Autofirmato, true, 9, false, false},
        {"autofirmato", Autofirmato, false, 9, false, false},
        {"TLS implicito, login", TlsImplicito, true, 0, true, false},
        {"TLS implicito", TlsImplicito, false, 0, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList opzioni{"--user", "mario:segreta"};
        if (c.modo == SenzaStartTls || c.modo == StartTls454)
            opzioni << "--no-tls-for-auth";   // the stripping server would gladly take the password
        if (c.modo == StartTls454)
            opzioni << "--starttls-454";
        if (c.modo == Tls || c.modo == TlsImplicito)
            opzioni << ca.OpzioniSink();
        if (c.modo == Autofirmato)
            opzioni << autofirmato.OpzioniSink();
        if (c.modo == TlsImplicito)
            opzioni << "--implicit-tls";
        SinkSmtp sink(opzioni);
        CartellaTemporanea cartella;
        MessaggioEmail m = Messaggio(QStringLiteral("%1localhost:%2").arg(c.modo == TlsImplicito ? "smtps://" : "").arg(sink.Porta()));
        m.fileCa = ca.Ca();
        m.fileRapporto = cartella.file(QStringLiteral("e.ert"));
        if (c.login) {
            m.utente = QStringLiteral("mario");
            m.password = QStringLiteral("segreta");
        }
        const Sessione s = Invia(m);
        EXPECT_EQ(s.esito.codice, c.codice) << s.esito.dettaglio.toStdString();
        // A success must deliver exactly one message and a failure none, whatever code it gave.
        EXPECT_EQ(sink.Attendi(c.codice == 0 ? 1 : 0, 2000).size(), c.codice == 0 ? 1 : 0);
        const QList<QJsonObject> accessi = sink.Accessi();
        // The sink's list of logins shows whether the password came through. It has to be empty
        // also in the rows that succeed without a login.
        EXPECT_EQ(!accessi.isEmpty(), c.passwordArrivata);
        for (const QJsonObject& accesso : accessi)
            EXPECT_TRUE(accesso.value("tls").toBool());
        // On a failure the session may have ended before or after the switch to TLS, so cifrata is
        // compared only for the successes.
        if (c.codice == 0) {
            EXPECT_EQ(s.esito.cifrata, c.modo == Tls || c.modo == TlsImplicito);
        }
        EXPECT_FALSE(s.esito.loginInChiaro);
        const QString testo = QString::fromUtf8(SenzaCifratura);
        EXPECT_EQ(s.esito.dettaglio == testo, c.testoSenzaCifratura) << s.esito.dettaglio.toStdString();
        // The text must stand in the report as well as in dettaglio, since InviaMessaggioSmtp
        // notes a failure's words there. The file's bytes go through Cp1252 before the comparison.
        EXPECT_EQ(Cp1252::decode(cartella.leggi(QStringLiteral("e.ert"))).contains(testo), c.testoSenzaCifratura);
        EXPECT_FALSE(cartella.leggi(QStringLiteral("e.ert")).contains("segreta"));
    }
}

// An old relay named in the settings may take the login in clear; the session says so, and the report still
// hides the credentials of either mechanism.
TEST(SessioneSmtp, LoginInChiaroSoloAlServerAmmesso)
{
    // The second round leaves the server with AUTH LOGIN alone, where user and password travel as
    // separate base64 lines instead of one PLAIN answer.
    for (const QStringList& meccanismi : {QStringList{}, QStringList{"--only-login"}}) {
        SCOPED_TRACE(meccanismi.join(' ').toStdString());
        SinkSmtp sink(meccanismi + QStringList{"--user", "mario:segreta", "--no-tls-for-auth"});
        CartellaTemporanea cartella;
        MessaggioEmail m = Messaggio(sink.Server());
        m.utente = QStringLiteral("mario");
        m.password = QStringLiteral("segreta");
        m.loginInChiaroAmmesso = true;
        m.fileRapporto = cartella.file(QStringLiteral("chiaro.ert"));
        const Sessione s = Invia(m);
        ASSERT_EQ(s.esito.codice, 0) << s.esito.dettaglio.toStdString();
        EXPECT_FALSE(s.esito.cifrata);
        EXPECT_TRUE(s.esito.loginInChiaro);
        ASSERT_EQ(sink.Attendi(1).size(), 1);
        EXPECT_EQ(sink.Messaggi().at(0).value("login").toString(), QStringLiteral("mario"));
        const QByteArray rapporto = cartella.leggi(QStringLiteral("chiaro.ert"));
        // The two warnings are separate: one for the connection, one for the password, each
        // written once.
        EXPECT_EQ(rapporto.count("Connessione non cifrata"), 1);
        EXPECT_EQ(rapporto.count("Password inviata in chiaro"), 1);
        // The AUTH command must still be visible, so hiding the credentials does not hide that a
        // login took place.
        EXPECT_TRUE(rapporto.contains("> AUTH "));
        // Covers the plain password, the LOGIN form of user and password, and the PLAIN answer
        // that joins them.
        for (const QByteArray& segreto : {QByteArray("segreta"), QByteArray("segreta").toBase64(),
                                          QByteArray("mario").toBase64(), QByteArray("\0mario\0segreta", 14).toBase64()})
            EXPECT_FALSE(rapporto.contains(segreto)) << segreto.constData();
        // The live lines take a path of their own to the caller, so they are searched apart from
        // the file.
        for (const QString& riga : s.righe)
            EXPECT_FALSE(riga.contains("segreta") || riga.contains(QString::fromLatin1(QByteArray("segreta").toBase64())));
    }
}

TEST(SessioneSmtp, ServerAmmessiInChiaroPerNome)
{
    struct Nome { const char* server; const char* voce; bool nominato; };
    // An entry without a port accepts any port, and one with a port needs the same one:
    // "relay.local" stands for 25 and so fails against 2525. Hosts are compared whole, so a longer
    // name that merely begins with the entry does not match.
    const Nome nomi[] = {
        {"relay.local", "relay.local", true},
        {"Relay.Local:2525", "relay.local", true},
        {"relay.local:2525", "relay.local:2525", true},
        {"relay.local", "relay.local:2525", false},
        {"relay.local:25", "relay.local:25", true},
        {"relay.local.evil.it", "relay.local", false},
        {"altro.local", "relay.local", false},
        {"relay.local", "", false},
    };
    for (const Nome& n : nomi)
        EXPECT_EQ(ServerSmtpNominato(QString::fromLatin1(n.server), QString::fromLatin1(n.voce)), n.nominato) << n.server << " " << n.voce;
}

TEST(InvioSmtp, SegnaliInOrdineEAnnulloDuranteIDati)
{
    // The sink falls silent at DATA, so the session cannot finish by itself and only the cancel
    // ends it.
    SinkSmtp sink({"--stall", "DATA"});
    InvioSmtp invio;
    QStringList ordine;
    QObject::connect(&invio, &InvioSmtp::RigaRegistro, [&](const QString&, int) {
        // Lines in a row collapse into one entry, so the list stays at "riga", "concluso" however
        // long the conversation is. A line arriving after the end would add a third entry and fail
        // the test.
        if (ordine.isEmpty() || ordine.last() != "riga")
            ordine << "riga";
    });
    QList<qint64> valori;
    QObject::connect(&invio, &InvioSmtp::Avanzamento, [&](qint64 valore, qint64 massimo) {
        EXPECT_LE(valore, massimo);
        valori << valore;
        // A value above zero means that message bytes have left, which places the cancel in the
        // data phase.
        if (valore > 0)
            invio.Annulla();
    });
    QSignalSpy concluso(&invio, &InvioSmtp::Concluso);
    QObject::connect(&invio, &InvioSmtp::Concluso, [&] { ordine << "concluso"; });
    MessaggioEmail m = Messaggio(sink.Server());
    // The reply timeout is far longer than the 20 seconds waited for Concluso below, so a pass
    // cannot come from the timeout.
    m.secondiRisposta = 60;
    ASSERT_TRUE(invio.Avvia(m));
    // A second start while the first session runs is refused, and must not disturb it.
    EXPECT_FALSE(invio.Avvia(m));
    ASSERT_TRUE(concluso.wait(20000));
    EXPECT_EQ(concluso.at(0).at(0).toLongLong(), 20);
    EXPECT_EQ(ordine, (QStringList{"riga", "concluso"}));
    // Without this check the test could pass with no progress event seen.
    EXPECT_FALSE(valori.isEmpty());
    EXPECT_FALSE(invio.InCorso());
    EXPECT_TRUE(sink.Messaggi().isEmpty());
}
