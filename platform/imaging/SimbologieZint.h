#pragma once

#include <QString>
#include <span>

// The bar code symbologies by the codes 00-23 of the bar code tags, and the zint symbology of each.
enum class UsoTerzoParametro {
    Nessuno,          // ignored
    CifraControllo,   // zint option 2 (check digits), up to the entry's limit; above it 0
    LivelloCorrezione,// PDF417 error correction level: 0 automatic, 1-8 that level, above 8 level 8
    Dimensione,       // Data Matrix symbol size: 0 automatic, 1-10 the sizes 10x10 to 32x32
};

struct Simbologia {
    int codice;
    const char* nome;
    int zint;                 // 0: zint has no equivalent
    UsoTerzoParametro uso;
    int limite;
    int modoDati;             // zint input mode
};

namespace SimbologieZint {

std::span<const Simbologia> Tabella();
// nullptr for a code outside the table.
const Simbologia* Cerca(int codice);

} // namespace SimbologieZint
