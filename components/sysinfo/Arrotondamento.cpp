/*
 * Works out the quotient in 128-bit integers, where the product of two 64-bit values fits: signs
 * are taken off first, the remainder decides the rounding, and sign and 64-bit limits come last.
 */
#include "components/sysinfo/Arrotondamento.h"

#include <limits>

namespace Arrotondamento {

qint64 QuozienteArrotondato(qint64 valore, qint64 fattore, qint64 divisore)
{
    __int128 numeratore = static_cast<__int128>(valore) * fattore;
    __int128 denominatore = divisore;
    if (denominatore < 0) {
        numeratore = -numeratore;
        denominatore = -denominatore;
    }
    const bool negativo = numeratore < 0;
    if (negativo)
        numeratore = -numeratore;
    __int128 quoziente = numeratore / denominatore;
    const __int128 doppioResto = (numeratore % denominatore) * 2;
    // 2560 / 1024 leaves a tie on 2, which stays; 3584 / 1024 ties on 3 and becomes 4.
    if (doppioResto > denominatore || (doppioResto == denominatore && quoziente % 2 != 0))
        ++quoziente;
    if (negativo)
        quoziente = -quoziente;
    if (quoziente > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (quoziente < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(quoziente);
}

} // namespace Arrotondamento
