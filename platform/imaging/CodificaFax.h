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

// CCITT Group 4 (T.6) coding of a whole bilevel page: the bytes libtiff's own encoder writes for one strip
// (no EOFB is required by readers of PDF CCITTFaxDecode with K -1, but the EOFB is written as libtiff does, so
// the bytes match libtiff exactly). The first row is coded against an imaginary white row; the arguments and
// the result as for G3UnaDimensione.
size_t G4(const std::vector<uint8_t>& righe, int larghezza, int altezza, int byteRiga, std::vector<uint8_t>& uscita);

} // namespace CodificaFax
