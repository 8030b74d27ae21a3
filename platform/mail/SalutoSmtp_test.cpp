/*
 * Runs SalutaServerSmtp against local sinks, a closed port and unusable server texts, and compares
 * the code, the STARTTLS offer and the encryption it reports.
 */
#include "platform/mail/SalutoSmtp.h"

#include "platform/mail/testsupport/SinkSmtp.h"

#include <QTcpServer>
#include <gtest/gtest.h>

TEST(SalutoSmtp, UnServerCheRispondeEZeroGliAltriDannoIlLoroCodice)
{
    SinkSmtp sink;
    EXPECT_EQ(SalutaServerSmtp(sink.Server(), QStringLiteral("example.com")).codice, 0);
    EXPECT_TRUE(sink.Messaggi().isEmpty());

    // Listening once and closing again yields a port number that nobody answers on, so the
    // connection is refused and the code is 9.
    QTcpServer libero;
    ASSERT_TRUE(libero.listen(QHostAddress::LocalHost));
    const QString chiuso = QStringLiteral("127.0.0.1:%1").arg(libero.serverPort());
    libero.close();
    struct Caso {
        QString server;
        long codice;
    };
    // The third server fails while it is being read: the text after the colon, "2525\r\nRCPT", is
    // no number, so no connection is tried.
    const Caso casi[] = {
        {chiuso, 9},
        {QString(), 15},
        {QStringLiteral("127.0.0.1:2525\r\nRCPT"), 9},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.server.toStdString());
        const EsitoSessioneSmtp esito = SalutaServerSmtp(caso.server, QStringLiteral("example.com"), QString(), 5);
        EXPECT_EQ(esito.codice, caso.codice) << esito.dettaglio.toStdString();
    }
}

TEST(SalutoSmtp, DiceSeIlServerOffreStartTls)
{
    CaProva ca;
    struct Caso {
        const char* nome;
        QStringList opzioni;
        const char* schema;
        bool startTls;
        bool cifrata;
    };
    // The 454 case keeps startTls true and cifrata false: the offer stood in the EHLO reply, only
    // the switch was refused. With implicit TLS startTls is false, as the session is encrypted
    // before EHLO.
    const Caso casi[] = {
        {"in chiaro", {}, "", false, false},
        {"STARTTLS", ca.OpzioniSink(), "", true, true},
        {"STARTTLS rifiutato", {"--starttls-454"}, "", true, false},
        {"TLS implicito", ca.OpzioniSink() + QStringList{"--implicit-tls"}, "smtps://", false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SinkSmtp sink(c.opzioni);
        const EsitoSessioneSmtp esito =
            SalutaServerSmtp(QStringLiteral("%1localhost:%2").arg(c.schema).arg(sink.Porta()), QStringLiteral("example.com"), ca.Ca(), 5);
        EXPECT_EQ(esito.codice, 0) << esito.dettaglio.toStdString();
        EXPECT_EQ(esito.startTls, c.startTls);
        EXPECT_EQ(esito.cifrata, c.cifrata);
    }
}
