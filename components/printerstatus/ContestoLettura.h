#pragma once

#include "platform/print/StampantiInstallate.h"
#include "platform/system/RisoluzioneNomi.h"
#include "platform/system/SondaHost.h"

#include <memory>

// What a printer reading asks of the system: the installed printers, name resolution and the host probe.
// Copied into every reading, so that a reading on a worker thread needs nothing of its owner.
struct ContestoLettura {
    StampantiInstallate stampanti;
    std::shared_ptr<const RisoluzioneNomi> risolutore = RisoluzioneNomi::DiSistema();
    SondaHost sonda;
};
