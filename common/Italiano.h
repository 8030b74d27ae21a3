#pragma once

#include "common/VbDate.h"

#include <QString>
#include <optional>

// The Italian regional rules under which the system runs: "," decimal separator, "." thousands separator,
// "/" date separator, "." time separator; VB rounding and trimming.
namespace Italiano {

// Trim: removes leading and trailing blanks (spaces only, not tabs or line ends).
QString Trim(const QString& testo);
QString LTrim(const QString& testo);
QString RTrim(const QString& testo);

// Rounding halves to even, as the system's integer conversions do.
qint64 Arrotonda(double valore);
double ArrotondaA(double valore, int decimali);

// Strict readers: the whole text (blanks around it allowed) must be the number; nothing else is accepted.
// Whole numbers: optional sign, digits, optional thousands separators "." in groups of three.
std::optional<qint64> LeggiIntero(const QString& testo);
// Decimal numbers: as whole numbers, with an optional "," and decimals.
std::optional<double> LeggiDecimale(const QString& testo);
// True when LeggiDecimale accepts the text (the system's IsNumeric).
bool IsNumeric(const QString& testo);

// Dates: "dd/mm/yyyy" (also d/m/yy, "-" or "." as separator), optionally followed by a time "hh.mm[.ss]" or
// "hh:mm[:ss]"; a time alone is a time on the zero date. Days and months are checked; two-digit years 00-29
// are 2000-2029, 30-99 are 1930-1999. A single item joined by "." alone is a time unless its third part
// has four digits ("10.11.12" is 10:11:12, "10.11.2012" a day).
std::optional<VbDate> LeggiData(const QString& testo);
bool IsDate(const QString& testo);

// Formats
QString FormatoData(const VbDate& valore);          // dd/mm/yyyy
QString FormatoOra(const VbDate& valore);           // hh.mm.ss
QString FormatoDataOra(const VbDate& valore);       // dd/mm/yyyy hh.mm.ss; the day alone at midnight, the time alone on the zero date
QString FormatoDataMinuti(const VbDate& valore);    // dd/mm/yyyy hh.mm always, as the receipts show a time
QString FormatoDecimale(double valore, int decimali);  // decimal comma, no thousands separator

} // namespace Italiano
