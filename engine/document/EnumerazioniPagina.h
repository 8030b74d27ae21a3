#pragma once

// Page enumerations of the engine's type library. The page error codes are in engine/document/EnumVelmora.h.

// File formats of page images; apart from -1 the imaging layer's own codes.
enum enmImageFormat {
    vlifAutoImageFormat = -1,
    vlifTif = 3,
    vlifBmp = 6,
    vlifJfif = 10,
    vlifJtif = 11,
    vlifCcittG31D = 66,
    vlifTifPackBits = 87,
};

enum enmBitsPixel {
    vlbpAutoBit = -1,
    vlbpBit1 = 1,
    vlbpBits4 = 4,
    vlbpBits8 = 8,
    vlbpBits16 = 16,
    vlbpBits24 = 24,
};

enum enmTipoFascicolazione {
    vltfAutomatico = 0,
    vltfFascicolateInFondo = 1,
    vltfNonFascicolateInFondo = 2,
    vltfNonFascicolateInPosizione = 3,
};

// Palettes and dithering of a colour-depth change; apart from -1 the imaging layer's own codes.
enum enmPalette {
    vlplAutoPalette = -1,
    vlplByteOrderRGB = 0,
    vlplFixed = 1,
    vlplOptimized = 2,
    vlplByteOrderBGR = 4,
    vlplIdentity = 8,
    vlplUser = 16,
    vlplIeNetScape = 64,
};

enum enmDither {
    vldhAutoDither = -1,
    vldhNone = 0,
    vldhFloydStein = 1,
    vldhStucki = 2,
    vldhSierra = 4,
    vldhStevenSonarce = 5,
    vldhJarvis = 6,
    vldhOrdered = 7,
    vldhClustered = 8,
};
