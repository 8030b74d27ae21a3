/*
 * Feeds DaStat with stat texts written in the test, valid and damaged, and then reads the running
 * system's own file through Leggi.
 */
#include "components/sysinfo/StatisticheCpu.h"

#include <gtest/gtest.h>

TEST(StatisticheCpu, LeggeLaRigaComplessivaEContaIProcessori)
{
    struct Caso {
        const char* nome;
        QByteArray testo;
        bool valido;
        qint64 inattivo;
        qint64 totale;
        int cpu;
    };
    // In the first case the total is 100+20+30+400+50+6+7+8 = 621 and the idle part 400+50 = 450;
    // the trailing 90 and 10 are guest time and stay out. The case without numbered lines still
    // expects one processor.
    const Caso casi[] = {
        {"kernel recente",
         "cpu  100 20 30 400 50 6 7 8 90 10\n"
         "cpu0 50 10 15 200 25 3 4 4 45 5\n"
         "cpu1 50 10 15 200 25 3 3 4 45 5\n"
         "intr 12345 0 0\n"
         "ctxt 999\n"
         "btime 1700000000\n",
         true, 450, 621, 2},
        {"kernel vecchio con quattro campi", "cpu 10 0 5 85\ncpu0 10 0 5 85\n", true, 85, 100, 1},
        {"senza righe per processore", "cpu 10 0 5 85 0 0 0 0\n", true, 85, 100, 1},
        {"contatori oltre i 32 bit", "cpu 8589934592 0 0 8589934592\ncpu0 1 0 0 1\ncpu1 1 0 0 1\ncpu2 1 0 0 1\n",
         true, 8589934592, 17179869184, 3},
        {"riga cpu corta", "cpu 1 2\ncpu0 1 2\n", false, 0, 0, 0},
        {"numero illeggibile", "cpu 1 2 x 4\n", false, 0, 0, 0},
        {"senza riga cpu", "cpu0 1 2 3 4\nintr 1\n", false, 0, 0, 0},
        {"testo vuoto", "", false, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::optional<StatisticheCpu> lette = StatisticheCpu::DaStat(c.testo);
        ASSERT_EQ(lette.has_value(), c.valido);
        // An invalid text has no figures to compare, so its zeros in the table are mere fillers.
        if (!lette)
            continue;
        EXPECT_EQ(lette->Inattivo, c.inattivo);
        EXPECT_EQ(lette->Totale, c.totale);
        EXPECT_EQ(lette->NumeroCpu, c.cpu);
    }
}

// Needs a system with /proc/stat. The real counters vary, so only lower bounds are checked, and a
// path that doesn't exist must give nullopt.
TEST(StatisticheCpu, LeggeLoStatDelSistema)
{
    const std::optional<StatisticheCpu> lette = StatisticheCpu::Leggi(QStringLiteral("/proc/stat"));
    ASSERT_TRUE(lette);
    EXPECT_GE(lette->NumeroCpu, 1);
    EXPECT_GT(lette->Totale, 0);
    EXPECT_FALSE(StatisticheCpu::Leggi(QStringLiteral("/nessuna/cartella/stat")));
}
