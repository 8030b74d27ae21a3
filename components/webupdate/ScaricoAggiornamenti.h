#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <functional>

// What to fetch, from the downloaded manifest N against the installed one C: bit 1 the updater, bit 2 the
// customer's page-format package. Dates are dd/mm/yyyy. Every evaluation logs as the web update's log does.
int ScaricoAggiornamenti(const QString& C, const QString& N, const QString& siglaCliente, bool aggiornatoreInstallato,
                         const std::function<void(const QString&, LogTipiEventi)>& log);
