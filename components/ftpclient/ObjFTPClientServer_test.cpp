#include "components/ftpclient/ObjFTPClientServer.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ObjFTPClientServer, InizializzazioneErroriEValoriIniziali)
{
    CartellaTemporanea cartella;
    ObjFTPClientServer client;
    QString descrizione;
    EXPECT_EQ(NumeroErrore([&] { client.setServerInPausa(false); }, &descrizione), 440);
    EXPECT_EQ(descrizione, QStringLiteral("Il server non è stato inizializzato"));
    EXPECT_EQ(NumeroErrore([&] { client.InizializzaServer(cartella.file(QStringLiteral("manca"))); }, &descrizione), 76);
    EXPECT_EQ(descrizione, QStringLiteral("Impossibile trovare il percorso"));
    EXPECT_FALSE(client.ServerInizializzato());
    EXPECT_EQ(client.VisualizzaLog(true, false), nullptr);

    client.InizializzaServer(cartella.path() + u'/');
    EXPECT_EQ(client.PercorsoApplicazione(), cartella.path());
    EXPECT_TRUE(client.ServerInPausa());
    EXPECT_TRUE(client.ServizioFTPAttivo());
    EXPECT_EQ(client.IntervalloServer(), 5);
    EXPECT_EQ(client.IntervalloTimer(), 5000);
    EXPECT_EQ(client.Status(), ftpcssReady);
    EXPECT_FALSE(client.Connesso());
    EXPECT_EQ(NumeroErrore([&] { client.InizializzaServer(cartella.path()); }, &descrizione), 440);
    EXPECT_EQ(descrizione, QStringLiteral("Server già inizializzato"));
    EXPECT_EQ(client.Versione(), QStringLiteral("01.00.00"));

    client.TerminaServer();
    EXPECT_FALSE(client.ServerInizializzato());
    EXPECT_EQ(NumeroErrore([&] { client.setServerInPausa(false); }), 440);
    EXPECT_TRUE(QFileInfo(cartella.path() + QStringLiteral("/Logs")).isDir());
}

TEST(ObjFTPClientServer, IntervalloDelTimer)
{
    CartellaTemporanea cartella;
    ObjFTPClientServer client;
    client.setIntervalloServer(7);  // before the start: stored only
    EXPECT_EQ(client.IntervalloTimer(), 0);
    client.InizializzaServer(cartella.path());
    struct Caso { qint16 valore; qint16 letto; qint32 ms; };
    const Caso casi[] = {{-3, 0, 3000}, {0, 0, 3000}, {10, 10, 10000}, {6000, 6000, 6000000}, {6001, 6001, 6000000}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        client.setIntervalloServer(c.valore);
        EXPECT_EQ(client.IntervalloServer(), c.letto);
        EXPECT_EQ(client.IntervalloTimer(), c.ms);
    }
}

TEST(ObjFTPClientServer, ServizioSospesoAdOgniSpegnimento)
{
    ObjFTPClientServer client;
    QSignalSpy errori(&client, &ObjFTPClientServer::FTPClientServerError);
    client.setServizioFTPAttivo(false);
    client.setServizioFTPAttivo(false);
    client.setServizioFTPAttivo(true);
    ASSERT_EQ(errori.count(), 2);
    EXPECT_EQ(errori.at(0).at(0).value<enmFTPClientServerError>(), ftpcse_ServizioFTPSospeso);
}

TEST(ObjFTPClientServer, UnCicloPerTickEUnoSoloConIntervalloZero)
{
    CartellaTemporanea cartella;
    ObjFTPClientServer client;
    client.InizializzaServer(cartella.path());
    QList<int> stati;
    QObject::connect(&client, &ObjFTPClientServer::FTPClientServerChangeStatus,
                     [&](enmFTPClientServerStatus s) { stati << s; });
    client.setIntervalloServer(0);
    client.setServerInPausa(false);
    QTest::qWait(3600);
    EXPECT_EQ(stati, (QList<int>{ftpcssBusy, ftpcssReady}));
    QTest::qWait(3300);
    EXPECT_EQ(stati.size(), 2);  // no further cycle until a switch starts the timer again

    client.setServerInPausa(true);
    client.setServerInPausa(false);
    QTest::qWait(3600);
    EXPECT_EQ(stati.size(), 4);
    client.TerminaServer();
}
