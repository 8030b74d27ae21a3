/*
 * Drives the processor sampler with a counter file that each test rewrites between two readings.
 * Initialize takes the starting sample, the file is then replaced with higher counters, and Query
 * must give the busy share of the difference. The remaining tests cover an interval of no length,
 * counters that cannot be read and an idle counter that goes back.
 */
#include "components/sysinfo/clsCPUUsage.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

// Busy time goes into the first column and idle time into the fourth of the summed line. The lines
// of the single processors hold zeros: they are there to be counted.
QByteArray stat(qint64 occupato, qint64 inattivo, int cpu)
{
    QByteArray testo = "cpu  " + QByteArray::number(occupato) + " 0 0 " + QByteArray::number(inattivo) + " 0 0 0 0 0 0\n";
    for (int i = 0; i < cpu; ++i)
        testo += "cpu" + QByteArray::number(i) + " 0 0 0 0 0 0 0 0 0 0\n";
    return testo + "intr 0\n";
}

} // namespace

TEST(ClsCPUUsage, UsoTraDueCampioni)
{
    // Counters are summed over every processor: the interval lasts total / processors.
    struct Caso {
        const char* nome;
        qint64 occupato, inattivo;
        int cpu;
        qint32 atteso;
    };
    // First case: the total grows by 800 over 2 processors, so the interval is 400 and the idle
    // ratio 300 / 400 = 0.75. The use is floor(100 - 75 / 2 + 0.5) = 63. One third gives floor(100
    // - 66.67 + 0.5) = 33.
    const Caso casi[] = {
        {"inattivo per 0,75 del tempo su due processori", 500, 300, 2, 63},
        {"tutto inattivo", 0, 400, 4, 0},
        {"tutto occupato", 400, 0, 4, 100},
        {"un quarto occupato", 25, 75, 1, 25},
        {"meta", 1, 1, 1, 50},
        {"un terzo", 1, 2, 1, 33},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea cartella;
        const QString file = cartella.scrivi(QStringLiteral("stat"), stat(1000, 1000, c.cpu));
        clsCPUUsage campionatore(file);
        // The processor count is known only after a Query that could read the file; Initialize
        // does not set it.
        EXPECT_EQ(campionatore.NumberProcessors(), 0);
        campionatore.Initialize();
        cartella.scrivi(QStringLiteral("stat"), stat(1000 + c.occupato, 1000 + c.inattivo, c.cpu));
        EXPECT_EQ(campionatore.Query(), c.atteso);
        EXPECT_EQ(campionatore.NumberProcessors(), c.cpu);
    }
}

TEST(ClsCPUUsage, OgniQueryParteDalCampionePrecedente)
{
    CartellaTemporanea cartella;
    const QString file = cartella.scrivi(QStringLiteral("stat"), stat(0, 0, 1));
    clsCPUUsage campionatore(file);
    campionatore.Initialize();
    cartella.scrivi(QStringLiteral("stat"), stat(90, 10, 1));
    EXPECT_EQ(campionatore.Query(), 90);
    // From the second sample, 10 busy and 90 idle are 10 percent. Measured from the start it would
    // be 100 of 200, or 50.
    cartella.scrivi(QStringLiteral("stat"), stat(100, 100, 1));
    EXPECT_EQ(campionatore.Query(), 10);
}

TEST(ClsCPUUsage, SenzaTempoTrascorsoRestaLUltimoUso)
{
    CartellaTemporanea cartella;
    const QString file = cartella.scrivi(QStringLiteral("stat"), stat(10, 10, 2));
    clsCPUUsage campionatore(file);
    campionatore.Initialize();
    // Nothing has changed since Initialize, so the initial value of the last use comes back.
    EXPECT_EQ(campionatore.Query(), 0);
    cartella.scrivi(QStringLiteral("stat"), stat(40, 20, 2));
    // 30 busy and 10 idle on 2 processors: the interval is 20, the idle ratio 0.5, and 100 - 25 =
    // 75.
    EXPECT_EQ(campionatore.Query(), 75);
    EXPECT_EQ(campionatore.Query(), 75);
}

TEST(ClsCPUUsage, ContatoriIllegibiliDannoMenoUnoETengonoIlCampione)
{
    CartellaTemporanea cartella;
    const QString file = cartella.scrivi(QStringLiteral("stat"), stat(0, 0, 1));
    clsCPUUsage campionatore(file);
    campionatore.Initialize();
    cartella.scrivi(QStringLiteral("stat"), "non sono statistiche\n");
    EXPECT_EQ(campionatore.Query(), -1);
    cartella.scrivi(QStringLiteral("stat"), stat(30, 70, 1));
    // The failed Query left the stored sample alone, so this one still measures from the zero
    // counters: 30 of 100.
    EXPECT_EQ(campionatore.Query(), 30);

    clsCPUUsage senzaFile(cartella.file(QStringLiteral("manca")));
    senzaFile.Initialize();
    EXPECT_EQ(senzaFile.Query(), -1);
    EXPECT_EQ(senzaFile.NumberProcessors(), 0);
}

TEST(ClsCPUUsage, IlContatoreDiAttesaCheArretraNonEsceDallaPercentuale)
{
    CartellaTemporanea cartella;
    const QString file = cartella.scrivi(QStringLiteral("stat"), stat(0, 100, 1));
    clsCPUUsage campionatore(file);
    campionatore.Initialize();
    // Idle falls by 10 while the total grows by 40: the ratio is -0.25 and the raw use 125, which
    // is clamped to 100.
    cartella.scrivi(QStringLiteral("stat"), stat(50, 90, 1));
    EXPECT_EQ(campionatore.Query(), 100);
}
