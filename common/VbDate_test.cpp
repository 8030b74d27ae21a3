/*
 * These tests fix how a serial number maps to a calendar day and a time, in both directions, with
 * rounding to the second and arithmetic across the zero date. Serials before zero get the closest
 * look, because their fraction counts forward from midnight while the day counts backward. The
 * clock tests allow two seconds, since Now drops the milliseconds and the system clock is read
 * separately.
 */
#include "common/VbDate.h"

#include <gtest/gtest.h>

TEST(VbDate, SerialeDaGiornoEOra)
{
    struct Caso { double seriale; QDate giorno; QTime ora; };
    const Caso casi[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {0.5, QDate(1899, 12, 30), QTime(12, 0)},
        {1.0, QDate(1899, 12, 31), QTime(0, 0)},
        {2.25, QDate(1900, 1, 1), QTime(6, 0)},
        {45306.75, QDate(2024, 1, 15), QTime(18, 0)},
        {-1.0, QDate(1899, 12, 29), QTime(0, 0)},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)},   // the fraction of a negative serial is the time itself
        {-36522.5, QDate(1800, 1, 1), QTime(12, 0)},
    };
    // Each case is checked both ways. For -1.25 the whole part -1 gives 29/12/1899 and 0.25 *
    // 86400 = 21600 seconds gives 06:00; going back, the fraction is subtracted from the negative
    // day.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.seriale);
        const VbDate d(c.seriale);
        EXPECT_EQ(d.date(), c.giorno);
        EXPECT_EQ(d.time(), c.ora);
        EXPECT_DOUBLE_EQ(VbDate(c.giorno, c.ora).seriale(), c.seriale);
    }
}

TEST(VbDate, OraArrotondataAlSecondoConRiporto)
{
    // 86399.6 seconds round to 86400, a full day, so the time becomes midnight and day 1 becomes
    // day 2; 0.4 seconds below rounds to nothing.
    const VbDate quasiMezzanotte(1.0 + 86399.6 / 86400.0);
    EXPECT_EQ(quasiMezzanotte.date(), QDate(1900, 1, 1));
    EXPECT_EQ(quasiMezzanotte.time(), QTime(0, 0));
    EXPECT_EQ(VbDate(10.0 + 0.4 / 86400.0).time(), QTime(0, 0));
}

TEST(VbDate, ParteGiornoEParteOra)
{
    struct Caso { double seriale; bool giorno; bool ora; };
    const Caso casi[] = {{0.0, false, false}, {0.5, false, true}, {3.0, true, false}, {-2.5, true, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.seriale);
        EXPECT_EQ(VbDate(c.seriale).hasDay(), c.giorno);
        EXPECT_EQ(VbDate(c.seriale).hasTime(), c.ora);
    }
    EXPECT_TRUE(VbDate().isZero());
    EXPECT_EQ(VbDate().date(), VbDate::zeroDate());
}

TEST(VbDate, AritmeticaInSecondiAttraversoLoZero)
{
    // On the straight line of seconds this is -86400 + 82800 = -3600; adding 7200 gives 3600,
    // which is 01:00 on day 0.
    const VbDate partenza(QDate(1899, 12, 29), QTime(23, 0));
    const VbDate arrivo = partenza.addSeconds(7200);
    EXPECT_EQ(arrivo.date(), QDate(1899, 12, 30));
    EXPECT_EQ(arrivo.time(), QTime(1, 0));
    EXPECT_EQ(partenza.secondsTo(arrivo), 7200);
    EXPECT_EQ(arrivo.secondsTo(partenza), -7200);
    EXPECT_EQ(VbDate(QDate(2024, 2, 28), QTime(10, 0)).addDays(2).date(), QDate(2024, 3, 1));
    // 2 January 1900 is day 3, so five days back is day -2.
    EXPECT_EQ(VbDate(QDate(1900, 1, 2)).addDays(-5).date(), QDate(1899, 12, 28));
}

TEST(VbDate, DaEVersoQDateTime)
{
    const QDateTime momento(QDate(2023, 6, 1), QTime(8, 30, 15));
    const VbDate d = VbDate::fromDateTime(momento);
    EXPECT_EQ(d.toDateTime(), momento);
    const VbDate adesso = VbDate::Now();
    EXPECT_LE(std::abs(adesso.toDateTime().secsTo(QDateTime::currentDateTime())), 2);
    EXPECT_EQ(adesso.time().msec(), 0);
}

TEST(VbDate, OrologioSpostato)
{
    VbDate::setScostamentoOrologio(3 * 86400 + 60);
    const QDateTime atteso = QDateTime::currentDateTime().addSecs(3 * 86400 + 60);
    const VbDate spostato = VbDate::Now();
    // The offset is shared by the whole process, so it is put back before the checks and cannot
    // shift the clock for later tests.
    VbDate::setScostamentoOrologio(0);
    EXPECT_LE(std::abs(spostato.toDateTime().secsTo(atteso)), 2);
    EXPECT_LE(std::abs(VbDate::Now().toDateTime().secsTo(QDateTime::currentDateTime())), 2);
}
