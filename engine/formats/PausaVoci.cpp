#include "engine/formats/PausaVoci.h"

#include "engine/document/MotoreDocumenti.h"

#include <QCoreApplication>

#include <chrono>

void PausaVoci::Pausa(const MotoreDocumenti* motore)
{
    if (!motore || !motore->ModoAsincrono())
        return;
    using Orologio = std::chrono::steady_clock;
    constexpr auto intervallo = std::chrono::milliseconds(5);
    thread_local Orologio::time_point ultima;
    thread_local unsigned voci = 0;
    // the clock read once every few entries: an entry takes well under a microsecond
    if (voci++ % 32 != 0)
        return;
    const Orologio::time_point adesso = Orologio::now();
    if (adesso - ultima < intervallo)
        return;
    ultima = adesso;
    QCoreApplication::processEvents();
}
