#pragma once

#include <QString>
#include <array>

// The unzip control's error texts by result code, 0 to 51; a code without a text has the empty one.
using ErroriUnzip = std::array<QString, 52>;

ErroriUnzip InitErrorStrings();

// The text of a code; empty outside the table.
QString TestoErroreUnzip(const ErroriUnzip& errori, int codice);
