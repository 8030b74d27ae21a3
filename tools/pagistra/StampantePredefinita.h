#pragma once

#include <QString>

// The print server's default printer (the user's choice, LPDEST or PRINTER first, as libcups takes them); ""
// when there is none.
QString StampantePredefinita();
