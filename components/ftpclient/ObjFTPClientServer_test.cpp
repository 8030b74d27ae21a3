/*
 * Checks the client with no host set: its start and end, the timer interval, the suspension signal
 * and what may be asked during a cycle. The timer tests run in real time, with QTest::qWait
 * keeping the event loop going so that ticks arrive, and they count cycles by the status signals.
 */
#include "components/ftpclient/ObjFTPClientServer.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"

#include <QDir>
#include <QFile>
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

    // The trailing slash is dropped, so the stored path equals the folder's own.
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
    // The end clears the initialised flag, so the pause switch is refused as before the start.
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
    // Each case gives the value set, the value read back and the milliseconds armed: -3 is stored
    // as 0, and 6001 is stored as it is although the timer stops at 6000000.
    const Caso casi[] = {{-3, 0, 3000}, {0, 0, 3000}, {10, 10, 10000}, {6000, 6000, 6000000}, {6001, 6001, 6000000}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        client.setIntervalloServer(c.valore);
        EXPECT_EQ(client.IntervalloServer(), c.letto);
        EXPECT_EQ(client.IntervalloTimer(), c.ms);
    }
}

// Each call with false reports the suspension, even when the service is already off, so two such
// calls give two signals and the call with true none.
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
    // Interval 0 arms 3000 ms, so 4500 ms hold one tick; a second would come at about 6000 ms,
    // inside the next wait.
    QTest::qWait(4500);
    EXPECT_EQ(stati, (QList<int>{ftpcssBusy, ftpcssReady}));
    QTest::qWait(3300);
    EXPECT_EQ(stati.size(), 2);  // no further cycle until a switch starts the timer again

    // Lifting the pause enables the timer for one more cycle, which adds a Busy and a Ready.
    client.setServerInPausa(true);
    client.setServerInPausa(false);
    QTest::qWait(4500);
    EXPECT_EQ(stati.size(), 4);
    client.TerminaServer();
}

TEST(ObjFTPClientServer, DuranteIlCicloTerminaERifiutatoELaPausaValeDopo)
{
    CartellaTemporanea cartella;
    ObjFTPClientServer client;
    client.InizializzaServer(cartella.path());
    client.setIntervalloServer(1);
    int cicli = 0;
    QObject::connect(&client, &ObjFTPClientServer::FTPClientServerChangeStatus, [&](enmFTPClientServerStatus s) {
        if (s != ftpcssBusy)
            return;
        ++cicli;
        // The status is already Busy when the signal arrives, so TerminaServer only logs its
        // refusal and the pause is stored without touching the timer.
        client.TerminaServer();
        client.setServerInPausa(true);
    });
    client.setServerInPausa(false);
    QTest::qWait(4000);
    // At 1000 ms a timer left running would have ticked again within the 4000 ms; the stored pause
    // keeps it off.
    EXPECT_EQ(cicli, 1);
    EXPECT_TRUE(client.ServerInizializzato());
    EXPECT_EQ(client.Status(), ftpcssReady);
    client.TerminaServer();
    EXPECT_FALSE(client.ServerInizializzato());
    QFile log(cartella.path() + QStringLiteral("/Logs/") +
              QDir(cartella.path() + QStringLiteral("/Logs")).entryList(QDir::Files).value(0));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ObjFTPClientServer_TerminaServer> Server occupato"));
}
