/*
 * Maps the numeric bar code codes to zint's symbologies, with the meaning and limit of the third
 * parameter and the input mode of each. The data is one constant table: Tabella lends it whole and
 * Cerca finds a single entry in it.
 */
#include "platform/imaging/SimbologieZint.h"

#include <zint.h>

#include <array>

namespace {

using U = UsoTerzoParametro;

// EAN-13 and EAN-8 share BARCODE_EANX, where zint goes by the number of digits. Code 128 C is
// listed with symbology 0, so finding an entry does not mean that zint can draw it.
constexpr std::array<Simbologia, 24> Tabella_ = {{
    {0, "Code 39", BARCODE_CODE39, U::CifraControllo, 1, DATA_MODE},
    {1, "Code 39 esteso", BARCODE_EXCODE39, U::CifraControllo, 1, DATA_MODE},
    {2, "Code 93", BARCODE_CODE93, U::Nessuno, 0, DATA_MODE},
    {3, "Code 128", BARCODE_CODE128, U::Nessuno, 0, DATA_MODE},
    {4, "Code 128 B", BARCODE_CODE128B, U::Nessuno, 0, DATA_MODE},
    {5, "GS1-128 (UCC/EAN-128)", BARCODE_GS1_128, U::Nessuno, 0, GS1_MODE},
    {6, "Interleaved 2 of 5", BARCODE_C25INTER, U::CifraControllo, 2, DATA_MODE},
    {7, "Industrial 2 of 5", BARCODE_C25IND, U::CifraControllo, 2, DATA_MODE},
    {8, "Matrix 2 of 5", BARCODE_C25STANDARD, U::CifraControllo, 2, DATA_MODE},
    {9, "IATA 2 of 5", BARCODE_C25IATA, U::CifraControllo, 2, DATA_MODE},
    {10, "ITF-14", BARCODE_ITF14, U::Nessuno, 0, DATA_MODE},
    {11, "UPC-A", BARCODE_UPCA, U::Nessuno, 0, DATA_MODE},
    {12, "UPC-E", BARCODE_UPCE, U::Nessuno, 0, DATA_MODE},
    {13, "EAN-13", BARCODE_EANX, U::Nessuno, 0, DATA_MODE},
    {14, "ISBN (Bookland EAN-13)", BARCODE_ISBNX, U::Nessuno, 0, DATA_MODE},
    {15, "EAN-8", BARCODE_EANX, U::Nessuno, 0, DATA_MODE},
    {16, "Codabar", BARCODE_CODABAR, U::CifraControllo, 1, DATA_MODE},
    {17, "Code 11", BARCODE_CODE11, U::CifraControllo, 2, DATA_MODE},
    {18, "MSI Plessey", BARCODE_MSI_PLESSEY, U::CifraControllo, 6, DATA_MODE},
    {19, "UK Plessey", BARCODE_PLESSEY, U::Nessuno, 0, DATA_MODE},
    {20, "POSTNET", BARCODE_POSTNET, U::Nessuno, 0, DATA_MODE},
    {21, "PDF417", BARCODE_PDF417, U::LivelloCorrezione, 8, DATA_MODE},
    {22, "Data Matrix", BARCODE_DATAMATRIX, U::Dimensione, 10, DATA_MODE},
    // zint chooses the Code 128 subsets itself and cannot be held to subset C
    {23, "Code 128 C", 0, U::Nessuno, 0, DATA_MODE},
}};

} // namespace

namespace SimbologieZint {

std::span<const Simbologia> Tabella() { return Tabella_; }

// Matches the codice field, not the position. Code 22 gives Data Matrix with limit 10; 24 gives
// nullptr. The pointer is into the static table, so it stays valid and must not be freed.
const Simbologia* Cerca(int codice)
{
    for (const Simbologia& s : Tabella_)
        if (s.codice == codice)
            return &s;
    return nullptr;
}

} // namespace SimbologieZint
