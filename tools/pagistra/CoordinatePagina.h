#pragma once

#include <QtGlobal>
#include <optional>

class QString;

// The page view's conversions between the counter's margins (twips on the page image, 15 to a pixel at zoom
// 1) and the label's place in the view (pixels of the view, the image zoomed and scrolled), and the edge rule
// of the auto-scroll.
namespace CoordinatePagina {

// The margin of a label at pixel position posizione of the view scrolled by scroll pixels.
double Margine(int posizione, int scroll, double zoom);
// The label's position for a margin: the nearest pixel, halves to even; nullopt when it cannot hold a 32-bit
// whole number.
std::optional<int> Posizione(double margine, int scroll, double zoom);

// -1 to scroll back, +1 forward, 0 not at all: the two pixels at each edge of the view scroll. A pointer past an
// edge counts as at it.
int Bordo(int puntatore, int dimensione);

// A margin box's text as a number of the Italian format; nullopt when it is none or beyond 32 bits.
std::optional<double> LeggiMargine(const QString& testo);
// The nearest whole twip, as the margin fields keep it.
QString ScriviMargine(double margine);

} // namespace CoordinatePagina
