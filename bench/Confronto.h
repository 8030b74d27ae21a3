#pragma once

#include "bench/ProcessoMisurato.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <vector>

// Ours beside a peer in one run: each iteration runs both once, the first of the pair taking turns, so that
// what else the shared machine does falls on both alike. The counters are the medians of each side (wall and
// processor time in milliseconds, peak memory in MiB), ours over the peer's as "rapporto" (wall),
// "rapporto_cpu" and "rapporto_mib", the wall time per unit of work ("ms_<unita>_...") and the load average
// of the machine over the run ("carico"). The iteration time is ours.
namespace Confronto {

using Lato = std::function<std::optional<Consumo>()>;

double Mediana(std::vector<double> valori);

// False (the benchmark skipped) when a side failed.
bool Coppie(benchmark::State& state, const Lato& nostro, const Lato& pari, double unita = 1,
            const char* nomeUnita = "pagina");

} // namespace Confronto
