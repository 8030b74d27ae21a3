#pragma once

#include <QDate>

// The week of the year of a day: weeks begin on Sunday and week 1 holds 1 January (1 to 54).
int NumeroSettimana(const QDate& data);
