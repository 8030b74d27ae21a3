/*
 * Computes a week number from the day of the year.
 */
#include "common/NumeroSettimana.h"

int NumeroSettimana(const QDate& data)
{
    const int primoGiorno = QDate(data.year(), 1, 1).dayOfWeek() % 7;   // Sunday 0
    // For 8 January 2023, a Sunday: (8 - 1 + 0) / 7 + 1 = 2.
    return (data.dayOfYear() - 1 + primoGiorno) / 7 + 1;
}
