#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace CodificaFax {

// CCITT Group 3 one-dimensional coding (ITU-T T.4 modified Huffman) of a whole bilevel page, the bytes
// libtiff's own encoder writes for one strip without fill bits: an EOL before every row, the rows' runs,
// zeros up to the byte (libtiff writes no return to control in TIFF strips).
// righe: altezza rows of byteRiga bytes, 8 pixels a byte, most significant bit first, 1 for black, followed by
// at least 8 spare bytes (read, not used). The coding goes into the first bytes of uscita, whose size only
// grows, so that one buffer serves page after page; returns how many bytes it takes.
size_t G3UnaDimensione(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga,
                       std::vector<uint8_t>& uscita);

// The same coding of the rows from righe on, and the number of bits it takes (the last byte ends in zeros), so
// that the codings of a page's parts can be joined by AccodaBit. Each row's bytes are read in 8-byte words up to
// the word that holds its last pixel, which must be readable. biancoUno: the rows have 1 for white.
size_t G3Bit(const uint8_t* righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita,
             bool biancoUno = false);

// Puts the first quanti bits of altra (zeros after them, as G3Bit leaves it) after the first primi bits of
// uscita, zeros after them up to the byte. Returns primi + quanti.
size_t AccodaBit(std::vector<uint8_t>& uscita, size_t primi, const std::vector<uint8_t>& altra, size_t quanti);

// CCITT Group 4 (T.6) coding of a whole bilevel page: the bytes libtiff's own encoder writes for one strip
// (no EOFB is required by readers of PDF CCITTFaxDecode with K -1, but the EOFB is written as libtiff does, so
// the bytes match libtiff exactly). The first row is coded against an imaginary white row; the arguments and
// the result as for G3UnaDimensione.
size_t G4(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita);

} // namespace CodificaFax
