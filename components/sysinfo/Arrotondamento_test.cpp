/*
 * Runs the rounded quotient over a table of ties, near-ties, negative values and very large
 * operands.
 */
#include "components/sysinfo/Arrotondamento.h"

#include <gtest/gtest.h>
#include <limits>

TEST(QuozienteArrotondato, MetaAlPariPiuVicino)
{
    struct Caso {
        qint64 valore, fattore, divisore, atteso;
    };
    const qint64 massimo = std::numeric_limits<qint64>::max();
    // massimo * 100 passes 64 bits before the division brings it back to 100. massimo / 1048576
    // falls just short of 8796093022208 and rounds up to it. In the last row 5120.5 goes down to
    // the even 5120.
    const Caso casi[] = {
        {1536, 1, 1024, 2},       // 1.5
        {2560, 1, 1024, 2},       // 2.5
        {3584, 1, 1024, 4},       // 3.5
        {1535, 1, 1024, 1},
        {1537, 1, 1024, 2},
        {0, 1, 1024, 0},
        {-1536, 1, 1024, -2},
        {-2560, 1, 1024, -2},
        {1, 100, 8, 12},          // 12.5
        {3, 100, 8, 38},          // 37.5
        {massimo, 100, massimo, 100},
        {massimo, 1, 1048576, 8796093022208},
        {5LL * 1024 * 1048576 + 524288, 1, 1048576, 5120},  // 5120.5 Mb
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " * " << c.fattore << " / " << c.divisore);
        EXPECT_EQ(Arrotondamento::QuozienteArrotondato(c.valore, c.fattore, c.divisore), c.atteso);
    }
}
