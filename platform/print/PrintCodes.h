#pragma once

#include <QPageSize>
#include <QString>
#include <optional>

// The Windows print codes the engine speaks, turned into IPP keywords and Qt page sizes.
namespace PrintCodes {

// Paper codes 9 A4, 8 A3, 11 A5, 12 B4, 13 B5.
struct Carta {
    QPageSize::PageSizeId pagina;
    const char* media;          // IPP media keyword
};
std::optional<Carta> CartaDaCodice(long codice);

// Bin codes 1, 2, 3, 4, 7, 11, 14; 7 (automatic) is "auto".
std::optional<QString> OrigineDaCodice(long codice);

// Duplex codes: 1 single-sided, 2 long edge, 3 short edge.
std::optional<QString> LatiDaCodice(long codice);

} // namespace PrintCodes
