#pragma once

#include <QtGlobal>

namespace Arrotondamento {

// valore * fattore / divisore rounded to the nearest whole number, halves to even, without overflow or
// floating point; divisore must not be 0.
qint64 QuozienteArrotondato(qint64 valore, qint64 fattore, qint64 divisore);

} // namespace Arrotondamento
