#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// Dotted IPv4 addresses, read strictly.
namespace IndirizziIPv4 {

using Indirizzo = std::array<quint8, 4>;

// The four bytes of a text made of exactly four parts joined by ".", each one to three decimal digits worth
// 0 to 255; nullopt for anything else (blanks, signs, empty parts, host names).
std::optional<Indirizzo> Leggi(const QString& testo);

// The bytes in decimal, first byte first, joined by ".".
QString Testo(const Indirizzo& indirizzo);

} // namespace IndirizziIPv4
