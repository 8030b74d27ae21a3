#pragma once

// The codes the imaging layer takes. File formats, palettes and dithering keep the values that the engine's
// image enumerations hand over unchanged.

enum class FormatoFile : int {
    Tif = 3,            // TIFF, uncompressed
    Bmp = 6,
    Jfif = 10,          // JPEG file
    Jtif = 11,          // TIFF with JPEG compression
    CcittG31D = 66,     // TIFF, CCITT group 3 one-dimensional
    CcittG32D = 67,     // TIFF, CCITT group 3 two-dimensional
    CcittG4 = 68,       // TIFF, CCITT group 4
    Png = 75,
    TifPackBits = 87,   // TIFF, PackBits
};

enum class Tavolozza : int {
    ByteOrderRGB = 0,
    Fixed = 1,
    Optimized = 2,
    ByteOrderBGR = 4,
    Identity = 8,
    User = 16,
    IeNetscape = 64,
};

enum class Dither : int {
    None = 0,
    FloydStein = 1,
    Stucki = 2,
    Sierra = 4,
    StevensonArce = 5,
    Jarvis = 6,
    Ordered = 7,
    Clustered = 8,
};

enum class ModoRidimensiona : int {
    Normale = 0,        // nearest pixel
    FavorisciNero = 1,  // on 1-bit images a pixel touched by black stays black
    Ricampiona = 2,     // interpolated
};

enum class ModoCombina {
    Copia,     // the source rectangle replaces the destination, white included
    XorNero,   // each pixel taken as black or white, whichever is nearer: black where exactly one of the two is black
};

// Numbers of the errors raised by the layer (the run time's own numbers for the same faults).
namespace ErroriImmagine {
constexpr long ArgomentoNonValido = 5;
constexpr long FileNonTrovato = 53;
constexpr long ErroreIo = 57;
constexpr long AccessoNegato = 75;
constexpr long FormatoNonValido = 321;
} // namespace ErroriImmagine
