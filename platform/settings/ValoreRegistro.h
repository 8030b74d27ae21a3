#pragma once

#include <QString>
#include <QtGlobal>
#include <variant>

// A stored value keeps its type in its text, as a ".reg" export writes it: a 32-bit value as "dword:" and eight
// hex digits, a text as itself. A text that would read as a typed value (or as an escaped text) is escaped with
// "sz:", so every text reads back unchanged.
namespace ValoreRegistro {

using Valore = std::variant<QString, qint32>;

QString Scrivi(const Valore& valore);
Valore Leggi(const QString& testo);

} // namespace ValoreRegistro
