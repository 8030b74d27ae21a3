/*
 * Runs two callables in pairs and reduces their measurements to benchmark counters. Coppie keeps
 * one Consumo per side for each pair, plus a load reading taken before the loop and after each
 * pair, and passes each series through Mediana once the loop ends. A side that returns no value
 * skips the benchmark before a counter is written.
 */
#include "bench/Confronto.h"

#include <algorithm>
#include <string>

double Confronto::Mediana(std::vector<double> valori)
{
    if (valori.empty())
        return 0;
    std::sort(valori.begin(), valori.end());
    const size_t n = valori.size();
    // An even count averages the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives (2 +
    // 3) / 2 = 2.5.
    return n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}

bool Confronto::Coppie(benchmark::State& state, const Lato& nostro, const Lato& pari, double unita,
                       const char* nomeUnita)
{
    std::vector<Consumo> noi, loro;
    std::vector<double> carico {ProcessoMisurato::Carico()};
    bool primiNoi = true;
    for (auto _ : state) {
        std::optional<Consumo> a, b;
        bool falliNoi = false;
        if (primiNoi) {
            a = nostro();
            falliNoi = !a;
            // The second side runs only if the first succeeded, so falliNoi blames the side that
            // actually failed.
            b = a ? pari() : std::nullopt;
        } else {
            b = pari();
            a = b ? nostro() : std::nullopt;
            falliNoi = b && !a;
        }
        primiNoi = !primiNoi;
        if (!a || !b) {
            state.SkipWithError(falliNoi ? "Velmora non riuscito" : "il confronto non riuscito");
            return false;
        }
        // This takes effect only for benchmarks registered with UseManualTime.
        state.SetIterationTime(a->secondi);
        noi.push_back(*a);
        loro.push_back(*b);
        carico.push_back(ProcessoMisurato::Carico());
    }
    // The pointer to member selects which Consumo field is reduced, so one lambda serves all three
    // measures.
    const auto mediana = [](const std::vector<Consumo>& misure, double Consumo::*campo) {
        std::vector<double> valori;
        for (const Consumo& m : misure)
            valori.push_back(m.*campo);
        return Mediana(valori);
    };
    const double msNoi = mediana(noi, &Consumo::secondi) * 1000, msLoro = mediana(loro, &Consumo::secondi) * 1000;
    const double cpuNoi = mediana(noi, &Consumo::processore) * 1000;
    const double cpuLoro = mediana(loro, &Consumo::processore) * 1000;
    const double mibNoi = mediana(noi, &Consumo::mib), mibLoro = mediana(loro, &Consumo::mib);
    state.counters["ms_velmora"] = msNoi;
    state.counters["ms_pari"] = msLoro;
    state.counters["rapporto"] = msNoi / msLoro;
    state.counters["cpu_velmora"] = cpuNoi;
    state.counters["cpu_pari"] = cpuLoro;
    state.counters["rapporto_cpu"] = cpuNoi / cpuLoro;
    state.counters["mib_velmora"] = mibNoi;
    state.counters["mib_pari"] = mibLoro;
    state.counters["rapporto_mib"] = mibNoi / mibLoro;
    state.counters[std::string("ms_") + nomeUnita + "_velmora"] = msNoi / unita;
    state.counters[std::string("ms_") + nomeUnita + "_pari"] = msLoro / unita;
    state.counters["carico"] = Mediana(carico);
    return true;
}
