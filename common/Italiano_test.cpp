/*
 * Checks the Italian readers, roundings and formats with tables of cases, one loop for each table.
 * SCOPED_TRACE adds the current text or value to a failure message, since the rows of a table
 * share the same lines of code. For the strict readers the refused rows matter as much as the
 * accepted ones: they fix where a nearly right text stops being valid.
 */
#include "common/Italiano.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace Italiano;

TEST(Italiano, TrimTogliSoloGliSpazi)
{
    struct Caso { QString testo; QString trim; QString sinistra; QString destra; };
    // The three functions are compared on each row, so a side trimmed by mistake shows up. Tabs
    // and line ends must survive: from " \r\nx\r\n " only the outer spaces go.
    const Caso casi[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
        {" \r\nx\r\n ", "\r\nx\r\n", "\r\nx\r\n ", " \r\nx\r\n"},
        {"    ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(Trim(c.testo), c.trim);
        EXPECT_EQ(LTrim(c.testo), c.sinistra);
        EXPECT_EQ(RTrim(c.testo), c.destra);
    }
}

TEST(Italiano, ArrotondaLeMetaAlPari)
{
    struct Caso { double valore; qint64 atteso; };
    // The ties go both ways, 0.5 and 2.5 down but 1.5 and 3.5 up, and their neighbours 2.4999 and
    // 2.5001 show that only an exact half looks at the even number. The last two rows fix the
    // saturation at the largest qint64 and the 0 given for NaN.
    const Caso casi[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}, {1e30, std::numeric_limits<qint64>::max()}, {NAN, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        EXPECT_EQ(Arrotonda(c.valore), c.atteso);
    }
}

TEST(Italiano, ArrotondaADecimali)
{
    struct Caso { double valore; int decimali; double atteso; };
    // Eighths such as 0.125 and 0.375 are exact in binary, so scaling by 100 gives the true ties
    // 12.5 and 37.5, which round to 12 and 38.
    const Caso casi[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1.25, 1, 1.2}, {1.35, 1, 1.4}, {-0.125, 2, -0.12}, {2.5, 0, 2.0},
        {123.456, 2, 123.46},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        EXPECT_DOUBLE_EQ(ArrotondaA(c.valore, c.decimali), c.atteso);
    }
}

TEST(Italiano, LettoreDiInteriRigoroso)
{
    struct Caso { QString testo; std::optional<qint64> atteso; };
    // The rows include both ends of qint64 and the first value past the upper one. Groups of the
    // wrong length, as in "1.23" and "1234.567", are refused, and so is a space between sign and
    // digits.
    const Caso casi[] = {
        {"0", 0}, {"42", 42}, {" -17 ", -17}, {"+5", 5}, {"1.234", 1234}, {"12.345.678", 12345678},
        {"1234567", 1234567}, {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt}, {"1.23", std::nullopt}, {"1234.567", std::nullopt},
        {".123", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"12a", std::nullopt}, {"- 5", std::nullopt}, {"\t5", std::nullopt}, {"1 000", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(LeggiIntero(c.testo), c.atteso);
    }
}

TEST(Italiano, LettoreDiDecimaliRigoroso)
{
    struct Caso { QString testo; std::optional<double> atteso; };
    // A point is only ever a thousands separator here, so "3.14" is refused for its two-digit
    // group instead of being read as a decimal.
    const Caso casi[] = {
        {"3,14", 3.14}, {"-0,5", -0.5}, {",25", 0.25}, {"1.234,5", 1234.5}, {"7", 7.0}, {" 2,0 ", 2.0},
        {"3.14", std::nullopt}, {"1,2,3", std::nullopt}, {"5,", std::nullopt}, {",", std::nullopt},
        {"1e5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"12.34,5", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const auto letto = LeggiDecimale(c.testo);
        // Ends the test on a mismatch, so that below a value read also means a value expected and
        // both can be dereferenced.
        ASSERT_EQ(letto.has_value(), c.atteso.has_value());
        if (letto) {
            EXPECT_DOUBLE_EQ(*letto, *c.atteso);
        }
        EXPECT_EQ(IsNumeric(c.testo), c.atteso.has_value());
    }
}

TEST(Italiano, LettoreDiDateRigoroso)
{
    struct Caso { QString testo; bool valida; QDate giorno; QTime ora; };
    // Refused rows leave day and time empty because the loop does not compare them. A time alone
    // is expected on 30 December 1899, the zero date. "10.11.12" appears twice on purpose: alone
    // it is a time, followed by "08.00" it is a day.
    const Caso casi[] = {
        {"15/01/2024", true, QDate(2024, 1, 15), QTime(0, 0)},
        {"5/1/24", true, QDate(2024, 1, 5), QTime(0, 0)},
        {"5/1/75", true, QDate(1975, 1, 5), QTime(0, 0)},
        {"15-01-2024", true, QDate(2024, 1, 15), QTime(0, 0)},
        {"15.01.2024", true, QDate(2024, 1, 15), QTime(0, 0)},
        {"29/02/2024", true, QDate(2024, 2, 29), QTime(0, 0)},
        {" 15/01/2024 10.30 ", true, QDate(2024, 1, 15), QTime(10, 30)},
        {"15/01/2024 10:30:45", true, QDate(2024, 1, 15), QTime(10, 30, 45)},
        {"10.11.12 08.00", true, QDate(2012, 11, 10), QTime(8, 0)},
        {"10.30", true, QDate(1899, 12, 30), QTime(10, 30)},
        {"23:59:59", true, QDate(1899, 12, 30), QTime(23, 59, 59)},
        {"10.11.12", true, QDate(1899, 12, 30), QTime(10, 11, 12)},   // "." alone is the time separator
        {"29/02/2023", false, {}, {}},
        {"31/04/2024", false, {}, {}},
        {"15/13/2024", false, {}, {}},
        {"15/01", false, {}, {}},
        {"15/01-2024", false, {}, {}},
        {"15/01/202", false, {}, {}},
        {"24.00", false, {}, {}},
        {"10.60", false, {}, {}},
        {"10:30.15", false, {}, {}},
        {"15/01/2024 x", false, {}, {}},
        {"2024-01-15", false, {}, {}},
        {"", false, {}, {}},
        {"oggi", false, {}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const auto letto = LeggiData(c.testo);
        ASSERT_EQ(letto.has_value(), c.valida);
        EXPECT_EQ(IsDate(c.testo), c.valida);
        if (letto) {
            EXPECT_EQ(letto->date(), c.giorno);
            EXPECT_EQ(letto->time(), c.ora);
        }
    }
}

TEST(Italiano, FormatoDataMinutiSempreConOra)
{
    // Seconds are cut, not rounded: 09:07:59 shows as 09.07. The second check keeps midnight
    // visible, which FormatoDataOra would leave out.
    EXPECT_EQ(FormatoDataMinuti(VbDate(QDate(2024, 1, 5), QTime(9, 7, 59))), "05/01/2024 09.07");
    EXPECT_EQ(FormatoDataMinuti(VbDate(QDate(2024, 11, 25))), "25/11/2024 00.00");
}

TEST(Italiano, FormatiDiDateENumeri)
{
    struct Caso { VbDate valore; QString data; QString ora; QString dataOra; };
    // The value 0.75 is three quarters of a day on the zero date, so the combined format shows
    // 18.00.00 without a day. A day at midnight shows the opposite, the date without a time.
    const Caso casi[] = {
        {VbDate(QDate(2024, 1, 5), QTime(9, 7, 3)), "05/01/2024", "09.07.03", "05/01/2024 09.07.03"},
        {VbDate(QDate(2024, 1, 5)), "05/01/2024", "00.00.00", "05/01/2024"},
        {VbDate(0.75), "30/12/1899", "18.00.00", "18.00.00"},
        {VbDate(), "30/12/1899", "00.00.00", "00.00.00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dataOra.toStdString());
        EXPECT_EQ(FormatoData(c.valore), c.data);
        EXPECT_EQ(FormatoOra(c.valore), c.ora);
        EXPECT_EQ(FormatoDataOra(c.valore), c.dataOra);
    }

    struct Numero { double valore; int decimali; QString atteso; };
    // The first row shows that no thousands separator is written, and -0.001 that a result of zero
    // loses its sign. For -3.75 with one decimal the tie is -37.5, whose even neighbour is -38.
    const Numero numeri[] = {
        {1234.5, 2, "1234,50"}, {0.125, 2, "0,12"}, {-0.001, 2, "0,00"}, {-3.75, 1, "-3,8"}, {2.5, 0, "2"},
    };
    for (const auto& n : numeri) {
        SCOPED_TRACE(n.valore);
        EXPECT_EQ(FormatoDecimale(n.valore, n.decimali), n.atteso);
    }
}
