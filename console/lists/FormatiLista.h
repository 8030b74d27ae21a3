#pragma once

#include "common/VbDate.h"

#include <QString>

// The date and time texts of the list columns: "dd/mm/yyyy" and "hh:nn:ss".
namespace FormatiLista {

QString Data(const VbDate& valore);
QString Ora(const VbDate& valore);

} // namespace FormatiLista
