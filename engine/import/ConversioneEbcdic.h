#pragma once

#include <QString>
#include <array>

// The engine's fixed EBCDIC to ANSI byte table (a permutation of 0 to 255) for catalogue commands.
class ConversioneEbcdic {
public:
    static const std::array<unsigned char, 256>& Tabella();

    // Every character of strBuffer, taken as its byte, replaced by the table's byte; same length.
    static QString EbcdicToAscii(const QString& strBuffer);

    // A catalogue value of EBCDIC codes to its activation or deactivation half: each code converted first,
    // then a code of 0 or less becomes character 239, so that a zero-padded sequence still matches NUL in
    // the body. "" when the value is not 14 numbers of at most 255.
    static QString ComandiCatalogo(const QString& strComandiCatalogo, bool blnParteAttivazione);
};
