/*
 * Checks that each part runs exactly once, that an error waits for the other parts, and that
 * handed-over tasks run away from the calling thread.
 */
#include "common/Lavoratori.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

TEST(Lavoratori, OgniParteUnaVoltaEPrimaDelRitorno)
{
    Lavoratori lavoratori(2);
    for (const int parti : {1, 2, 3, 50}) {
        std::vector<std::atomic<int>> volte(static_cast<size_t>(parti));
        lavoratori.Dividi(parti, [&](int p) { ++volte[size_t(p)]; });
        for (const auto& v : volte)
            EXPECT_EQ(v.load(), 1) << parti;
    }
}

TEST(Lavoratori, LErroreDiUnaParteArrivaAlChiamanteDopoLeAltre)
{
    Lavoratori lavoratori(3);
    std::atomic<int> fatte = 0;
    EXPECT_THROW(lavoratori.Dividi(20,
                                   [&](int p) {
                                       if (p == 7)
                                           throw std::runtime_error("parte 7");
                                       ++fatte;
                                   }),
                 std::runtime_error);
    // All parts but the seventh are counted, so the exception did not stop the remaining ones.
    EXPECT_EQ(fatte.load(), 19);
}

TEST(Lavoratori, AffidaEsegueIlCompitoSuiThreadSenzaAttenderlo)
{
    Lavoratori lavoratori(2);
    const std::thread::id chiamante = std::this_thread::get_id();
    std::atomic<int> fatti = 0;
    std::atomic<bool> sulChiamante = false;
    std::atomic<bool> via = false;
    lavoratori.Affida(
        [&] {
            // Holds each task until the test opens the gate; without it a quick task could already
            // have counted when the zero is checked.
            via.wait(false);
            sulChiamante = sulChiamante || std::this_thread::get_id() == chiamante;
            ++fatti;
            fatti.notify_all();
        },
        3);
    EXPECT_EQ(fatti.load(), 0);   // the call has not waited for them
    via = true;
    via.notify_all();
    // Three tasks share two threads, so at least one thread must come back for a second task
    // before the count reaches 3.
    for (int n; (n = fatti.load()) < 3;)
        fatti.wait(n);
    EXPECT_FALSE(sulChiamante.load());
}
