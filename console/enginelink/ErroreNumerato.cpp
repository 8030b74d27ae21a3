/*
 * Tests whether an exception is a VelmoraError to read its number and description, so that callers
 * can log any standard exception through the same two calls.
 */
#include "console/enginelink/ErroreNumerato.h"

#include "common/VelmoraError.h"

namespace ErroreNumerato {

long Numero(const std::exception& errore)
{
    // Cast as a pointer, another type gives null; cast as a reference, it would throw.
    const auto* numerato = dynamic_cast<const VelmoraError*>(&errore);
    return numerato ? numerato->Number() : 0;
}

QString Descrizione(const std::exception& errore)
{
    const auto* numerato = dynamic_cast<const VelmoraError*>(&errore);
    return numerato ? numerato->Description() : QString::fromUtf8(errore.what());
}

} // namespace ErroreNumerato
