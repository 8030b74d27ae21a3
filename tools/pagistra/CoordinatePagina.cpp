/*
 * Converts between label pixels and page margins, and reads and writes the margin boxes' text.
 * Margine and Posizione are inverses apart from the rounding: at zoom 1 and scroll 60, pixel 40 is
 * (40 + 60) * 15 = 1500 twips.
 */
#include "tools/pagistra/CoordinatePagina.h"

#include "common/Italiano.h"
#include "platform/imaging/UnitaPagina.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <limits>

namespace CoordinatePagina {

double Margine(int posizione, int scroll, double zoom)
{
    return UnitaPagina::TwipsX((static_cast<double>(posizione) + scroll) / zoom);
}

std::optional<int> Posizione(double margine, int scroll, double zoom)
{
    const double pixel = UnitaPagina::PixelX(margine) * zoom - scroll;
    // Checked before the cast, because converting a double outside the range of int is undefined.
    if (!std::isfinite(pixel) || pixel < std::numeric_limits<qint32>::min() || pixel > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<int>(Italiano::Arrotonda(pixel));
}

int Bordo(int puntatore, int dimensione)
{
    if (puntatore < 2)
        return -1;
    if (puntatore >= dimensione - 1)
        return 1;
    return 0;
}

std::optional<double> LeggiMargine(const QString& testo)
{
    bool ok = false;
    // The comma is the decimal sign here: "12,5" gives 12.5.
    const double valore = QLocale(QLocale::Italian, QLocale::Italy).toDouble(testo.trimmed(), &ok);
    if (!ok || !std::isfinite(valore) || valore < std::numeric_limits<qint32>::min()
        || valore > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return valore;
}

QString ScriviMargine(double margine)
{
    // the fields are whole twips
    return QString::number(Italiano::Arrotonda(margine));
}

} // namespace CoordinatePagina
