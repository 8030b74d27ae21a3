#pragma once

#include <QString>
#include <exception>

// The number and description of an error as the console's log lines show them: those of a numbered error,
// 0 and the text of any other.
namespace ErroreNumerato {

long Numero(const std::exception& errore);
QString Descrizione(const std::exception& errore);

} // namespace ErroreNumerato
