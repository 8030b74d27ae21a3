#include "common/Lavoratori.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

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
    EXPECT_EQ(fatte.load(), 19);
}
