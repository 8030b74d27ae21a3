/*
 * Filters the number in one pass, building the dial string as it goes, and leaves composto empty
 * whenever it returns false.
 */
#include "platform/fax/NumeroFax.h"

#include <algorithm>

namespace NumeroFax {

bool Componi(const QString& numero, QByteArray& composto)
{
    composto.clear();
    for (const QChar c : numero) {
        const char16_t u = c.toUpper().unicode();
        if ((u >= '0' && u <= '9') || QStringView(u"*#+,WPT!@").contains(QChar(u)))
            composto += static_cast<char>(u);
        else if (!QStringView(u" -./()").contains(QChar(u))) {
            composto.clear();
            return false;
        }
    }
    // Modifiers alone, such as "+,", get through the loop, so a digit is asked for separately.
    const bool cifre = std::any_of(composto.cbegin(), composto.cend(), [](char c) { return c >= '0' && c <= '9'; });
    if (!cifre)
        composto.clear();
    return cifre;
}

} // namespace NumeroFax
