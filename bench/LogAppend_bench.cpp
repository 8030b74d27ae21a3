#include "components/log/ObjLogs.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// One record per iteration: each record opens the log file, appends its line and closes the file.
static void BM_LogAppend(benchmark::State& state)
{
    QTemporaryDir cartella;
    ObjLogs log;
    if (!cartella.isValid() || !log.InizializzaLog(QStringLiteral("Bench"), cartella.path(), state.range(0) != 0)) {
        state.SkipWithError("cannot open the log");
        return;
    }
    const QString testo = QStringLiteral("ImportaFile> documento 0001234 accodato sulla coda fax");
    for (auto _ : state)
        log.EventoLog(testo, lgmInformazione);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogAppend)->ArgName("weekday")->Arg(0)->Arg(1);
