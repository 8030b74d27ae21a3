#pragma once

#include <QFont>
#include <QString>

// Measures text as it is drawn on page images (15 twips per pixel, sizes in points), in twips.
namespace MisuraTesto {

double LarghezzaTwips(const QFont& font, const QString& testo);
// The height of the text's lines.
double AltezzaTwips(const QFont& font, const QString& testo);

} // namespace MisuraTesto
