#pragma once

#include <QImage>

// Page images are drawn in pixels at 15 twips per pixel, horizontally and vertically, whatever the screen;
// font sizes are points on that image. Every surface the layer paints on carries the matching 96 dots per inch,
// so that QFont point sizes become pixels by the same rule. The resolution written into files is kept apart.
namespace UnitaPagina {

constexpr double TwipsPerPixel = 15.0;
constexpr double TwipsPerPunto = 20.0;
constexpr int DpiDisegno = 96;              // 1440 twips per inch / 15
constexpr int PuntiPerMetroDisegno = 3780;  // 96 dots per inch

inline double PixelX(double twips) { return twips / TwipsPerPixel; }
inline double PixelY(double twips) { return twips / TwipsPerPixel; }
inline double TwipsX(double pixel) { return pixel * TwipsPerPixel; }
inline double TwipsY(double pixel) { return pixel * TwipsPerPixel; }
inline double PixelDaPunti(double punti) { return punti * TwipsPerPunto / TwipsPerPixel; }

// Gives a surface the drawing resolution (QImage::logicalDpiY() then reads 96).
inline void PreparaSuperficie(QImage& superficie)
{
    superficie.setDotsPerMeterX(PuntiPerMetroDisegno);
    superficie.setDotsPerMeterY(PuntiPerMetroDisegno);
}

} // namespace UnitaPagina
