/*
 * Measures multi-line text against a one-pixel image set up like a page surface, so that the font
 * metrics follow its resolution. Pixel results are converted to twips at the end.
 */
#include "platform/imaging/MisuraTesto.h"

#include "platform/imaging/UnitaPagina.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace {

QFontMetricsF metriche(const QFont& font)
{
    QImage superficie(1, 1, QImage::Format_Grayscale8);
    UnitaPagina::PreparaSuperficie(superficie);
    return QFontMetricsF(font, &superficie);
}

} // namespace

namespace MisuraTesto {

double LarghezzaTwips(const QFont& font, const QString& testo)
{
    double larghezza = 0;
    const QFontMetricsF m = metriche(font);
    for (const QString& riga : testo.split(QLatin1Char('\n')))
        larghezza = std::max(larghezza, m.horizontalAdvance(riga));
    // The widest line decides; empty text gives 0.
    return UnitaPagina::TwipsX(larghezza);
}

double AltezzaTwips(const QFont& font, const QString& testo)
{
    const QFontMetricsF m = metriche(font);
    // Empty text counts as one line, and a trailing newline adds another.
    const qsizetype righe = testo.count(QLatin1Char('\n')) + 1;
    // Three lines take one height plus two line spacings.
    return UnitaPagina::TwipsY(m.height() + double(righe - 1) * m.lineSpacing());
}

} // namespace MisuraTesto
