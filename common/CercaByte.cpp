/*
 * Jumps between occurrences of the first byte and compares the rest at each one.
 */
#include "common/CercaByte.h"

#include <cstring>

namespace CercaByte {

bool Contiene(QByteArrayView testo, QByteArrayView cerca)
{
    if (testo.size() < cerca.size())
        return false;
    const char* p = testo.data();
    // The last place where cerca still fits: 3 bytes sought in 10 give offset 7.
    const char* const ultimo = testo.data() + (testo.size() - cerca.size());
    while (p <= ultimo) {
        p = static_cast<const char*>(std::memchr(p, cerca[0], size_t(ultimo - p + 1)));
        if (!p)
            return false;
        // For a one-byte cerca this compares zero bytes and succeeds.
        if (std::memcmp(p + 1, cerca.data() + 1, size_t(cerca.size() - 1)) == 0)
            return true;
        ++p;
    }
    return false;
}

} // namespace CercaByte
