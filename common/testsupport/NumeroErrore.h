#pragma once

#include "common/VelmoraError.h"

#include <QString>
#include <functional>

// The number of the VelmoraError that azione raises (0 when it raises none), and its description if asked.
inline long NumeroErrore(const std::function<void()>& azione, QString* descrizione = nullptr)
{
    try {
        azione();
    } catch (const VelmoraError& e) {
        if (descrizione)
            *descrizione = e.Description();
        return e.Number();
    }
    return 0;
}
