/*
 * Checks the meminfo parser on a full sample text, on a table of small edge cases and on the
 * running system's own file. The first two go through DaMeminfo with text held in memory, so only
 * the last test depends on the machine it runs on.
 */
#include "components/sysinfo/StatoMemoria.h"

#include <gtest/gtest.h>

namespace {

// HugePages_Total has no unit and VmallocTotal is far larger than the rest: neither may disturb
// the figures that are read.
const QByteArray meminfo =
    "MemTotal:       16303024 kB\n"
    "MemFree:         1200000 kB\n"
    "MemAvailable:    8151512 kB\n"
    "Buffers:          300000 kB\n"
    "Cached:          5000000 kB\n"
    "SwapCached:            0 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        1048574 kB\n"
    "CommitLimit:    10248660 kB\n"
    "Committed_AS:    5124330 kB\n"
    "VmallocTotal:   34359738367 kB\n"
    "HugePages_Total:       0\n";

} // namespace

TEST(StatoMemoria, LeggeIByteDaMeminfo)
{
    const std::optional<StatoMemoria> stato = StatoMemoria::DaMeminfo(meminfo);
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->FisicaTotale, 16303024LL * 1024);
    EXPECT_EQ(stato->FisicaDisponibile, 8151512LL * 1024);
    EXPECT_EQ(stato->PaginataTotale, 2097148LL * 1024);
    EXPECT_EQ(stato->PaginataDisponibile, 1048574LL * 1024);
    EXPECT_EQ(stato->VirtualeTotale, 10248660LL * 1024);
    EXPECT_EQ(stato->VirtualeDisponibile, (10248660LL - 5124330LL) * 1024);
}

TEST(StatoMemoria, CasiParticolari)
{
    // The last two figures are compared only when valido is true.
    struct Caso {
        const char* nome;
        QByteArray testo;
        bool valido;
        qint64 fisicaDisponibile;
        qint64 virtualeDisponibile;
    };
    // Without MemAvailable the sum is 100 + 20 + 300 = 420 kB. A commit of 80 kB over a limit of
    // 50 kB gives 0, not -30. 33554432 kB times 1024 is 32 << 30 bytes. The huge MemTotal fits 64
    // bits as a number but not once multiplied by 1024, so its line is dropped and the result is
    // empty.
    const Caso casi[] = {
        {"senza MemAvailable: libera piu cache", "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 300 kB\n",
         true, 420 * 1024, 0},
        {"impegno oltre il limite", "MemTotal: 1000 kB\nMemAvailable: 10 kB\nCommitLimit: 50 kB\nCommitted_AS: 80 kB\n",
         true, 10 * 1024, 0},
        {"memoria oltre i 4 GB", "MemTotal: 67108864 kB\nMemAvailable: 33554432 kB\n", true, 32LL << 30, 0},
        {"senza MemTotal", "MemFree: 100 kB\n", false, 0, 0},
        {"MemTotal illeggibile", "MemTotal: molto kB\n", false, 0, 0},
        {"testo vuoto", "", false, 0, 0},
        {"valore enorme scartato", "MemTotal: 99999999999999999 kB\n", false, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::optional<StatoMemoria> stato = StatoMemoria::DaMeminfo(c.testo);
        ASSERT_EQ(stato.has_value(), c.valido);
        // An expected nullopt has no figures to compare.
        if (!stato)
            continue;
        EXPECT_EQ(stato->FisicaDisponibile, c.fisicaDisponibile);
        EXPECT_EQ(stato->VirtualeDisponibile, c.virtualeDisponibile);
        // No case has a SwapTotal line, so the total falls back to 0.
        EXPECT_EQ(stato->PaginataTotale, 0);
    }
}

TEST(StatoMemoria, LeggeIlMeminfoDelSistema)
{
    const std::optional<StatoMemoria> stato = StatoMemoria::Leggi(QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(stato);
    EXPECT_GT(stato->FisicaTotale, 0);
    EXPECT_LE(stato->FisicaDisponibile, stato->FisicaTotale);
    // A file that cannot be opened gives nullopt, as unusable text does.
    EXPECT_FALSE(StatoMemoria::Leggi(QStringLiteral("/nessuna/cartella/meminfo")));
}
