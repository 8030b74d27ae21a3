#include "common/testsupport/CartellaTemporanea.h"
#include "console/enginelink/CollegamentoMotore.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/frmListaDocumenti.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

// One ".evl" of 10,000 one-page prints imported by a started engine alone and by the engine of the console's
// main window (offscreen, monitor on, the list of queued prints shown), in the same run, by turns; the medians
// of both, wall and process CPU time, and the list refreshes the console's import cost.
namespace {

constexpr int kDocumenti = 10000;
constexpr int kGiri = 3;

QByteArray FileEvl()
{
    QByteArray file;
    for (int n = 1; n <= kDocumenti; ++n)
        file += EvlStampa::Documento(QStringLiteral("C%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("Bolla"),
                                     QStringLiteral("Ufficio"), false, "  Articolo 0001   Q.ta 10   Prezzo 1.234,56\r\n");
    return file;
}

double TempoCpu()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

struct Misura {
    double secondi = 0;
    double cpu = 0;
};

// The import of the file and the event loop's turn after it (where the console refreshes its windows).
Misura Cronometra(ObjVelmora& engine, const QString& file)
{
    QElapsedTimer orologio;
    const double cpu = TempoCpu();
    orologio.start();
    engine.ImportaFileEvl(file);
    QCoreApplication::processEvents();
    return {orologio.nsecsElapsed() / 1e9, TempoCpu() - cpu};
}

Misura ImportaMotore(const QByteArray& evl)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), false);
    return Cronometra(engine, cartella.scrivi(QStringLiteral("arrivo.evl"), evl));
}

// On a console started afresh; the refreshes it ran are added to rinfreschi.
Misura ImportaConsole(const QByteArray& evl, qint64& rinfreschi, benchmark::State& state)
{
    ConsolePrincipale console;
    if (!console.ok || !mobjVelmora) {
        state.SkipWithError("la console non si avvia");
        return {};
    }
    if (!console.Strumento("tMonitor")->isChecked())
        console.Clic("tMonitor");
    console.principale->Mostra_ListaStampeInCoda();
    ConsolePrincipale::Scorri(200);
    const AggiornamentoDifferito& aggiornamento = console.principale->Collegamento()->Aggiornamento();
    const qint64 prima = aggiornamento.Esecuzioni();
    const Misura misura = Cronometra(*mobjVelmora, console.dati.scrivi(QStringLiteral("arrivo.evl"), evl));
    rinfreschi += aggiornamento.Esecuzioni() - prima;
    // the refresh reached the list shown, the monitor was there, each document had its log line
    auto* lista = qobject_cast<frmListaDocumenti*>(console.principale->frmFinestraCorrente.data());
    if (!lista || lista->Modello().rowCount() != kDocumenti ||
        !console.principale->MonitorCaricato() || console.Log().count("Documento accodato") != kDocumenti)
        state.SkipWithError("la console non ha seguito l'importazione");
    return misura;
}

double Mediana(std::vector<double> valori)
{
    std::sort(valori.begin(), valori.end());
    return valori[valori.size() / 2];
}

void BM_ImportazioneConsole(benchmark::State& state)
{
    const QByteArray evl = FileEvl();
    for (auto _ : state) {
        std::vector<double> motore, console, cpuMotore, cpuConsole;
        qint64 rinfreschi = 0;
        for (int giro = 0; giro < kGiri; ++giro) {
            const Misura m = ImportaMotore(evl);
            const Misura c = ImportaConsole(evl, rinfreschi, state);
            motore.push_back(m.secondi);
            cpuMotore.push_back(m.cpu);
            console.push_back(c.secondi);
            cpuConsole.push_back(c.cpu);
        }
        const double m = Mediana(motore), c = Mediana(console);
        state.SetIterationTime(c);
        state.counters["motore_s"] = m;
        state.counters["console_s"] = c;
        state.counters["aggiunta_pct"] = 100.0 * (c - m) / m;
        state.counters["motore_cpu_s"] = Mediana(cpuMotore);
        state.counters["console_cpu_s"] = Mediana(cpuConsole);
        state.counters["rinfreschi_per_import"] = double(rinfreschi) / kGiri;
    }
}

} // namespace

BENCHMARK(BM_ImportazioneConsole)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
