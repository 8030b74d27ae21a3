#include "platform/mail/SalutoSmtp.h"

#include "platform/mail/testsupport/SinkSmtp.h"

#include <QTcpServer>
#include <gtest/gtest.h>

TEST(SalutoSmtp, UnServerCheRispondeEZeroGliAltriDannoIlLoroCodice)
{
    SinkSmtp sink;
    EXPECT_EQ(SalutaServerSmtp(sink.Server(), QStringLiteral("example.com")).codice, 0);
    EXPECT_TRUE(sink.Messaggi().isEmpty());

    QTcpServer libero;
    ASSERT_TRUE(libero.listen(QHostAddress::LocalHost));
    const QString chiuso = QStringLiteral("127.0.0.1:%1").arg(libero.serverPort());
    libero.close();
    struct Caso {
        QString server;
        long codice;
    };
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
