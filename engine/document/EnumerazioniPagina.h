#pragma once

// Page enumerations of the engine's type library. The page error codes are in engine/server/EnumVelmora.h.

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
