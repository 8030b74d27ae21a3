/*
 * Checks the margin conversions both ways, the auto-scroll rule and the margin text, mostly from
 * tables of cases. Each table row is traced by its own value, so a failure names the case.
 */
#include "tools/pagistra/CoordinatePagina.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(CoordinatePagina, IMarginiSonoSullImmagineAQualunqueZoomEScorrimento)
{
    struct Caso {
        int posizione, scroll;
        double zoom, margine;
    };
    const Caso casi[] = {
        {100, 0, 1.0, 1500},   // 15 twips a pixel at zoom 1
        {50, 0, 0.5, 1500},    // the same spot of the page at half size
        {40, 60, 1.0, 1500},   // scrolled by 60 pixels
        {20, 30, 0.5, 1500},
        {0, 0, 0.1, 0},
    };
    // Each case runs in both directions: (20 + 30) / 0.5 = 100 pixels or 1500 twips, and back to
    // position 20.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zoom);
        EXPECT_DOUBLE_EQ(CoordinatePagina::Margine(c.posizione, c.scroll, c.zoom), c.margine);
        EXPECT_EQ(CoordinatePagina::Posizione(c.margine, c.scroll, c.zoom), c.posizione);
    }
    // halves to even
    EXPECT_EQ(CoordinatePagina::Posizione(22.5, 0, 1.0), 2);
    // 37.5 / 15 is 2.5 and goes down to 2, where rounding halves up would give 3.
    EXPECT_EQ(CoordinatePagina::Posizione(37.5, 0, 1.0), 2);
    EXPECT_EQ(CoordinatePagina::Posizione(1e12, 0, 1.0), std::nullopt);
}

TEST(CoordinatePagina, LaRegolaDeiBordi)
{
    struct Caso {
        int puntatore, dimensione, passo;
    };
    // The cases step over both edges, 1 to 2 and 498 to 499, and take in pointers outside the
    // view.
    const Caso casi[] = {{-40, 500, -1}, {0, 500, -1}, {1, 500, -1}, {2, 500, 0},  {250, 500, 0},
                         {498, 500, 0},  {499, 500, 1}, {500, 500, 1}, {900, 500, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.puntatore);
        EXPECT_EQ(CoordinatePagina::Bordo(c.puntatore, c.dimensione), c.passo);
    }
}

TEST(CoordinatePagina, UnMargineOltreITrentaDueBitERifiutatoComeUnTesto)
{
    EXPECT_EQ(CoordinatePagina::LeggiMargine(QStringLiteral("1234")), 1234.0);
    EXPECT_EQ(CoordinatePagina::LeggiMargine(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(CoordinatePagina::LeggiMargine(QStringLiteral("2147483647")), 2147483647.0);
    // 2147483648 and -2147483649 are one step beyond each 32-bit limit.
    for (const char* rifiutato : {"", "abc", "2147483648", "99999999999999999999", "-2147483649"}) {
        SCOPED_TRACE(rifiutato);
        EXPECT_EQ(CoordinatePagina::LeggiMargine(QLatin1String(rifiutato)), std::nullopt);
    }
    EXPECT_EQ(CoordinatePagina::ScriviMargine(1499.6), QStringLiteral("1500"));
}

} // namespace
