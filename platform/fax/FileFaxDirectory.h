#pragma once

#include <cstdint>
#include <vector>

class FileFaxLettore;

// A page's directory as the fax layer reads it itself, without libtiff: the fields it takes of a fax page and
// where the next directory is. A page of any other kind is left to libtiff.
class FileFaxDirectory {
public:
    uint32_t larghezza = 0;
    uint32_t altezza = 0;
    uint16_t bit = 1;
    uint16_t campioni = 1;
    uint16_t compressione = 1;
    uint16_t fotometria = UINT16_MAX;   // none given
    uint16_t ordine = 1;                // fill order
    uint16_t unita = 2;                 // inches
    uint32_t opzioniG3 = 0;
    uint32_t righePerStriscia = UINT32_MAX;
    float yRes = 98;
    bool piastrelle = false;
    std::vector<uint32_t> offset;       // of the strips
    std::vector<uint32_t> byte;
    uint32_t seguente = 0;              // the next directory, 0 after the last

    // The first directory's place, from the file's header; 0 when the file is no TIFF the layer reads.
    static uint32_t Prima(FileFaxLettore& lettore, bool& grande);
    // The directory at posizione of a file of that byte order (grande: most significant byte first); false
    // when it cannot be read.
    bool Leggi(FileFaxLettore& lettore, uint32_t posizione, bool grande);
    // A G3 page in strips that cover it, none empty, all within the file's bytes.
    bool G3InStrisce(int64_t byteFile) const;

private:
    void Azzera();

    std::vector<uint8_t> m_voci;
    std::vector<uint8_t> m_altrove;     // an entry's values kept apart from it
};
