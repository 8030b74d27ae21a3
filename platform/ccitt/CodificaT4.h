#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The T.4 stream of a page as a fax call sends it, built a row at a time, first bit lowest: an EOL before every
// row and the RTC (six EOLs) after the last, ones up to the byte. With k 0 the rows are 1-D (modified Huffman);
// with k 1 or more every k-th row from the first is 1-D and the rows between are 2-D (modified READ) against the
// row above, each EOL then followed by its tag bit (1 before a 1-D row and in the RTC).
class CodificaT4 {
public:
    // The stream goes into the first bytes of uscita, whose size only grows. striscia: the form of a TIFF G3
    // strip with fill bits instead, as libtiff writes it with fill order 2: each EOL ending on a byte boundary,
    // no RTC, zeros up to the byte.
    CodificaT4(std::vector<uint8_t>& uscita, int larghezza, int k, bool striscia = false);
    CodificaT4(const CodificaT4&) = delete;
    CodificaT4& operator=(const CodificaT4&) = delete;
    ~CodificaT4();

    // A row by its pixels: 8 a byte, the first in the highest bit, 1 for black, 8 readable bytes after the row.
    void RigaPixel(const uint8_t* riga);
    // A row by its changes of colour from white: increasing pixel positions, ended by larghezza.
    void Riga(const int* cambi);
    // The RTC (of a stream); the bytes of uscita the coding takes. No row after it.
    size_t Chiudi();

private:
    void Codifica(int* corrente);

    struct Stato;
    std::unique_ptr<Stato> m_stato;
};
