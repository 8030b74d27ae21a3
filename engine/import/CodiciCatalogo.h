#pragma once

#include <QString>
#include <array>
#include <optional>

// The fourteen codes of a catalogue value ("27;69;0;0;0;0;0;27;70;0;0;0;0;0;", one ";" at the end allowed).
namespace CodiciCatalogo {

// nullopt when there are not exactly 14 items, or an item is not a number or is above 255; a fraction counts
// by its nearest whole number (halves to even); codes below 0 read as 0.
std::optional<std::array<int, 14>> Leggi(const QString& valore);

} // namespace CodiciCatalogo
