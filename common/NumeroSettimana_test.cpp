/*
 * Checks NumeroSettimana at year ends, week changes and a leap day.
 */
#include "common/NumeroSettimana.h"

#include <gtest/gtest.h>

// 2000, a leap year starting on Saturday, reaches the highest week: (366 - 1 + 6) / 7 + 1 = 54.
TEST(NumeroSettimana, SettimaneDallaDomenicaConIlPrimoGennaioNellaPrima)
{
    const struct {
        QDate data;
        int settimana;
    } casi[] = {
        {QDate(2023, 1, 1), 1},   {QDate(2023, 1, 7), 1},  {QDate(2023, 1, 8), 2},
        {QDate(2022, 1, 1), 1},   {QDate(2022, 1, 2), 2},  {QDate(2000, 12, 31), 54},
        {QDate(2023, 12, 31), 53}, {QDate(2026, 12, 14), 51}, {QDate(2024, 2, 29), 9},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NumeroSettimana(c.data), c.settimana) << c.data.toString().toStdString();
}
