#pragma once

// Sizes and resolutions of a fax page (ITU-T T.4).
namespace FoglioFax {

constexpr int LarghezzaPixel = 1728;
constexpr int RisoluzioneOrizzontale = 204;  // dots per inch across
constexpr int RisoluzioneNormale = 98;       // lines per inch down, standard
constexpr int RisoluzioneFine = 196;         // lines per inch down, fine

} // namespace FoglioFax
