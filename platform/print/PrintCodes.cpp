/*
 * Translates Windows print codes into Qt page sizes and IPP keywords through stateless switches,
 * one for each kind of code. A code without a case gives nullopt and is never replaced by a near
 * match, so callers must test the result before using it.
 */
#include "platform/print/PrintCodes.h"

namespace PrintCodes {

std::optional<Carta> CartaDaCodice(long codice)
{
    switch (codice) {
    // The keyword is a string literal, so the pointer in Carta stays valid for the whole run and
    // nobody has to free it.
    case 8: return Carta{QPageSize::A3, "iso_a3_297x420mm"};
    case 9: return Carta{QPageSize::A4, "iso_a4_210x297mm"};
    case 11: return Carta{QPageSize::A5, "iso_a5_148x210mm"};
    case 12: return Carta{QPageSize::JisB4, "jis_b4_257x364mm"};   // Windows B4 and B5 are JIS
    case 13: return Carta{QPageSize::JisB5, "jis_b5_182x257mm"};
    default: return std::nullopt;
    }
}

std::optional<QString> OrigineDaCodice(long codice)
{
    switch (codice) {
    case 1: return QStringLiteral("top");
    case 2: return QStringLiteral("bottom");
    case 3: return QStringLiteral("middle");
    case 4: return QStringLiteral("manual");
    case 7: return QStringLiteral("auto");
    case 11: return QStringLiteral("large-capacity");
    case 14: return QStringLiteral("main");
    default: return std::nullopt;
    }
}

std::optional<QString> LatiDaCodice(long codice)
{
    // Windows: 2 is the vertical (long-edge) binding, 3 the horizontal (short-edge) one
    switch (codice) {
    case 1: return QStringLiteral("one-sided");
    case 2: return QStringLiteral("two-sided-long-edge");
    case 3: return QStringLiteral("two-sided-short-edge");
    default: return std::nullopt;
    }
}

} // namespace PrintCodes
