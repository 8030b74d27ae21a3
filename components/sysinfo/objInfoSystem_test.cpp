/*
 * Tests the information object against counter and meminfo files written to a temporary folder,
 * plus one run on the real system. The fixture writes a starting pair of files; a test builds the
 * object on them, initializes it, and may rewrite or delete a file so that the next tick sees a
 * change. Tests of ticks enable the timer with a short interval and run the event loop until the
 * expected effect shows or the limit passes.
 */
#include "components/sysinfo/objInfoSystem.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Upper limit in milliseconds for a wait; a wait ends as soon as its condition holds.
constexpr int attesaMassima = 10000;

// Two processors, so an interval lasts half of the growth of the summed counters.
QByteArray stat(qint64 occupato, qint64 inattivo)
{
    return "cpu  " + QByteArray::number(occupato) + " 0 0 " + QByteArray::number(inattivo) +
           " 0 0 0 0 0 0\ncpu0 0 0 0 0\ncpu1 0 0 0 0\n";
}

// Swap is absent, to cover a zero total, and the commit figures are fixed: 1000 of 4000 kB used is
// 25 percent.
QByteArray meminfo(qint64 totaleKb, qint64 disponibileKb)
{
    return "MemTotal: " + QByteArray::number(totaleKb) + " kB\nMemAvailable: " + QByteArray::number(disponibileKb) +
           " kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\nCommitLimit: 4000 kB\nCommitted_AS: 1000 kB\n";
}

class InfoSistema : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The starting memory has 6291456 of 8388608 kB in use, which is the 75 percent expected
        // in later tests.
        fileStat = cartella.scrivi(QStringLiteral("stat"), stat(100, 100));
        fileMeminfo = cartella.scrivi(QStringLiteral("meminfo"), meminfo(8388608, 2097152));
    }

    CartellaTemporanea cartella;
    QString fileStat;
    QString fileMeminfo;
};

} // namespace

TEST_F(InfoSistema, PrimaDiInizializzaIlTimerManca)
{
    objInfoSystem info(fileStat, fileMeminfo);
    EXPECT_FALSE(info.Inizializzato());
    EXPECT_EQ(info.UnitaDiMisura()->Codice(), visum_Kb);
    // The amounts can be read before Inizializza and are 0; only the calls that need the timer
    // raise error 91.
    EXPECT_EQ(info.MemoriaFisicaTotale(), 0);
    EXPECT_EQ(info.MemoriaFisicaUsataPrc(), 0);
    EXPECT_EQ(NumeroErrore([&] { info.setTimerEnabled(true); }), 91);
    EXPECT_EQ(NumeroErrore([&] { static_cast<void>(info.TimerEnabled()); }), 91);
    EXPECT_EQ(NumeroErrore([&] { info.setTimerInterval(10); }), 91);
    EXPECT_EQ(NumeroErrore([&] { static_cast<void>(info.TimerInterval()); }), 91);
    EXPECT_EQ(NumeroErrore([&] { info.Termina(); }), 91);
}

TEST_F(InfoSistema, InizializzaLeggeProcessoriEMemoria)
{
    objInfoSystem info(fileStat, fileMeminfo);
    info.Inizializza();
    EXPECT_TRUE(info.Inizializzato());
    EXPECT_EQ(info.NumeroCpu(), 2);
    EXPECT_EQ(info.CpuUsataPrc(), 0);  // no time has passed between the two first readings
    // Inizializza creates the timer but does not start it.
    EXPECT_FALSE(info.TimerEnabled());
    EXPECT_EQ(info.TimerInterval(), 3000);
    EXPECT_EQ(info.MemoriaFisicaTotale(), 8388608);
    EXPECT_EQ(info.MemoriaFisicaDisponibile(), 2097152);
    EXPECT_EQ(info.MemoriaFisicaUsata(), 6291456);
    EXPECT_EQ(info.MemoriaFisicaUsataPrc(), 75);
    // A swap total of 0 counts as 0 percent used.
    EXPECT_EQ(info.MemoriaPaginataUsataPrc(), 0);
    EXPECT_EQ(info.MemoriaVirtualeTotale(), 4000);
    EXPECT_EQ(info.MemoriaVirtualeUsata(), 1000);
    EXPECT_EQ(info.MemoriaVirtualeUsataPrc(), 25);
}

TEST_F(InfoSistema, CifreNellUnitaScelta)
{
    // Megabytes are 1,048,576 bytes; figures beyond 32 bits stay whole.
    struct Caso {
        enmVlInfoSistemaUnitaDiMisura unita;
        qint64 totaleKb;
        qint64 atteso;
        const char* descrizione;
    };
    // Halves go to the even number: 1.5 becomes 2, 2.5 also 2, and 3.5 becomes 4. 67108864 kB is
    // 68719476736 bytes, which 32 bits cannot hold.
    const Caso casi[] = {
        {visum_Kb, 1536, 1536, "Kb"},
        {visum_Mb, 1536, 2, "Mb"},       // 1.5
        {visum_Mb, 2560, 2, "Mb"},       // 2.5
        {visum_Mb, 3584, 4, "Mb"},       // 3.5
        {visum_Byte, 1536, 1572864, "Byte"},
        {visum_Byte, 67108864, 68719476736, "Byte"},
        {visum_Kb, 67108864, 67108864, "Kb"},
        {visum_Mb, 67108864, 65536, "Mb"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.descrizione << " " << c.totaleKb);
        // With nothing available, the used amount equals the total, so one expected value serves
        // both checks.
        cartella.scrivi(QStringLiteral("meminfo"), meminfo(c.totaleKb, 0));
        objInfoSystem info(fileStat, fileMeminfo);
        info.Inizializza();
        // Set after the reading, which shows that the conversion happens when a figure is asked
        // for.
        info.UnitaDiMisura()->setCodice(c.unita);
        EXPECT_EQ(info.MemoriaFisicaTotale(), c.atteso);
        EXPECT_EQ(info.MemoriaFisicaUsata(), c.atteso);
        EXPECT_EQ(info.UnitaDiMisura()->Descrizione(), QString::fromLatin1(c.descrizione));
    }
}

TEST_F(InfoSistema, OgniTickAnnunciaLeQuote)
{
    objInfoSystem info(fileStat, fileMeminfo);
    info.Inizializza();
    QSignalSpy aggiornamenti(&info, &objInfoSystem::Aggiornamento);
    // 150 busy and 50 idle more on 2 processors: the interval is 100, the idle ratio 0.5, and the
    // use 100 - 25 = 75.
    cartella.scrivi(QStringLiteral("stat"), stat(100 + 150, 100 + 50));
    cartella.scrivi(QStringLiteral("meminfo"), meminfo(1000, 500));
    info.setTimerInterval(20);
    info.setTimerEnabled(true);
    // Ticks arrive only while the event loop runs, which qWaitFor does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return aggiornamenti.count() >= 1; }, attesaMassima));
    info.setTimerEnabled(false);
    // More ticks may have come in before the timer was stopped. The first one is the one that saw
    // the counters change.
    const QList<QVariant> primo = aggiornamenti.first();
    EXPECT_EQ(primo.at(0).toInt(), 75);
    EXPECT_EQ(primo.at(1).toInt(), 50);
    EXPECT_EQ(primo.at(2).toInt(), 0);
    EXPECT_EQ(primo.at(3).toInt(), 25);
    EXPECT_EQ(info.CpuUsataPrc(), 75);
    EXPECT_EQ(info.MemoriaFisicaTotale(), 1000);  // refilled at the tick
}

TEST_F(InfoSistema, UnCampioneFallitoFermaIlTimerSenzaEvento)
{
    objInfoSystem info(fileStat, fileMeminfo);
    info.Inizializza();
    QSignalSpy aggiornamenti(&info, &objInfoSystem::Aggiornamento);
    cartella.scrivi(QStringLiteral("stat"), "guasto\n");
    info.setTimerInterval(10);
    info.setTimerEnabled(true);
    // The test never disables the timer: the failed sample must do it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !info.TimerEnabled(); }, attesaMassima));
    EXPECT_EQ(info.CpuUsataPrc(), -1);
    EXPECT_EQ(aggiornamenti.count(), 0);
}

TEST_F(InfoSistema, MemoriaIlleggibileTieneLeUltimeCifreESegnala)
{
    QStringList segnalazioni;
    // The writer refers to the local list, so it must be removed before this test returns.
    ErrorReport::setScrittore([&](const QString& riga) { segnalazioni << riga; });
    objInfoSystem info(fileStat, fileMeminfo);
    info.Inizializza();
    QSignalSpy aggiornamenti(&info, &objInfoSystem::Aggiornamento);
    ASSERT_TRUE(QFile::remove(fileMeminfo));
    info.setTimerInterval(10);
    info.setTimerEnabled(true);
    // Kept in a variable and asserted only after the writer is reset, because a failing ASSERT
    // leaves the function at once.
    const bool arrivato = QTest::qWaitFor([&] { return aggiornamenti.count() >= 1; }, attesaMassima);
    info.setTimerEnabled(false);
    ErrorReport::setScrittore({});
    ASSERT_TRUE(arrivato);
    // The share still comes from the file read by Inizializza: the update goes out although the
    // memory could not be read.
    EXPECT_EQ(aggiornamenti.first().at(1).toInt(), 75);
    EXPECT_EQ(info.MemoriaFisicaTotale(), 8388608);
    // Each failed tick reports again, so there may be more than one line.
    ASSERT_FALSE(segnalazioni.isEmpty());
    EXPECT_TRUE(segnalazioni.first().startsWith(QStringLiteral("objInfoSystem.LeggiMemoria: ")));
}

TEST_F(InfoSistema, TerminaEPoiDiNuovoInizializza)
{
    objInfoSystem info(fileStat, fileMeminfo);
    info.Inizializza();
    info.setTimerInterval(10);
    info.setTimerEnabled(true);
    // Called while the timer is running, which Termina has to stop itself.
    info.Termina();
    EXPECT_FALSE(info.Inizializzato());
    EXPECT_EQ(NumeroErrore([&] { static_cast<void>(info.TimerEnabled()); }), 91);
    info.Inizializza();
    EXPECT_TRUE(info.Inizializzato());
    EXPECT_FALSE(info.TimerEnabled());
    // The new timer has the default interval, not the 10 set on the old one.
    EXPECT_EQ(info.TimerInterval(), 3000);
}

TEST(InfoSistemaReale, LeggeIlSistema)
{
    objInfoSystem info;
    info.Inizializza();
    EXPECT_GE(info.NumeroCpu(), 1);
    // Rules out the -1 of a failed reading.
    EXPECT_GE(info.CpuUsataPrc(), 0);
    EXPECT_LE(info.CpuUsataPrc(), 100);
    EXPECT_GT(info.MemoriaFisicaTotale(), 0);
    EXPECT_LE(info.MemoriaFisicaUsataPrc(), 100);
    info.Termina();
}
