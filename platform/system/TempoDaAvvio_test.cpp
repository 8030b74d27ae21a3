/*
 * Checks the rounding and splitting of fixed durations, then looks at the running machine's
 * uptime, address and name.
 */
#include "platform/system/TempoDaAvvio.h"

#include "platform/system/MacchinaLocale.h"

#include <QHostAddress>
#include <gtest/gtest.h>

TEST(TempoDaAvvio, GiorniOreMinutiSecondi)
{
    constexpr qint64 giorno = 86400000;
    struct Caso {
        qint64 ms;
        TempoDaAvvio atteso;
    };
    // For 4294967296 ms the 296 ms are rounded away, leaving 4294967 s: 49 days take 4233600, 17
    // hours 61200, and the last 167 s are 2 minutes 47.
    const Caso casi[] = {
        {giorno + 3600000 + 60000 + 1400, {1, 1, 1, 1}},
        {30 * giorno, {30, 0, 0, 0}},
        {1500, {0, 0, 0, 2}},   // halves to even
        {2500, {0, 0, 0, 2}},
        {2501, {0, 0, 0, 3}},
        {59999, {0, 0, 1, 0}},
        {qint64(4294967296), {49, 17, 2, 47}},   // where a 32-bit tick count wrapped
        {400 * giorno, {400, 0, 0, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(TempoDaAvvio::DaMillisecondi(c.ms), c.atteso);
    }
    // The real uptime varies, so the test asks just that some field is not zero.
    const TempoDaAvvio adesso = TempoDaAvvio::Adesso();
    EXPECT_TRUE(adesso.giorni > 0 || adesso.ore > 0 || adesso.minuti > 0 || adesso.secondi > 0);
}

TEST(MacchinaLocale, IndirizzoIPv4NonDiLoopback)
{
    const QString indirizzo = MacchinaLocale::GetLocalAddress();
    if (indirizzo.isEmpty())
        GTEST_SKIP() << "no interface up but the loopback";
    const QHostAddress letto(indirizzo);
    EXPECT_EQ(letto.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(letto.isLoopback());
    EXPECT_FALSE(MacchinaLocale::GetLocalName().isEmpty());
}
