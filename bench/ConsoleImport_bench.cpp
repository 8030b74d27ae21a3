#include "common/testsupport/CartellaTemporanea.h"
#include "console/enginelink/CollegamentoMotore.h"
#include "console/enginelink/testsupport/FacciaDiProva.h"
#include "console/enginelink/testsupport/LogConsoleDiProva.h"
#include "console/enginelink/testsupport/NotificatoreDiProva.h"
#include "components/jet/CJet351.h"
#include "console/startup/Settaggi.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// One ".evl" of 10,000 one-page prints imported by a started engine alone and by one with the console's link
// connected (monitor on), in the same run, by turns; the medians of both and the list refreshes the linked
// import cost.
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

// Seconds for one import on a fresh engine; with the link, the refreshes it ran once the event loop turned.
double Importa(const QByteArray& evl, bool collegato, qint64* rinfreschi)
{
    CartellaTemporanea cartella;
    const QString lavoro = EvlStampa::PreparaCartella(cartella);
    ObjVelmora engine;
    engine.InizializzaServer(lavoro, QString(), false);
    FacciaDiProva faccia;
    faccia.spuntati[QStringLiteral("tMonitor")] = true;
    LogConsoleDiProva console;
    NotificatoreDiProva notificatore;
    CJet351 archivio;
    Settaggi settaggi;
    CollegamentoMotore collegamento({engine, faccia, console.log, notificatore, archivio, settaggi, cartella.path()});
    if (collegato)
        collegamento.CollegaMotore();
    const QString file = cartella.scrivi(QStringLiteral("arrivo.evl"), evl);
    QElapsedTimer orologio;
    orologio.start();
    engine.ImportaFileEvl(file);
    QCoreApplication::processEvents();
    const double secondi = orologio.nsecsElapsed() / 1e9;
    if (rinfreschi)
        *rinfreschi = collegamento.Aggiornamento().Esecuzioni();
    return secondi;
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
        std::vector<double> motore, console;
        qint64 rinfreschi = 0;
        for (int giro = 0; giro < kGiri; ++giro) {
            motore.push_back(Importa(evl, false, nullptr));
            console.push_back(Importa(evl, true, &rinfreschi));
        }
        const double m = Mediana(motore), c = Mediana(console);
        state.SetIterationTime(c);
        state.counters["motore_s"] = m;
        state.counters["console_s"] = c;
        state.counters["aggiunta_pct"] = 100.0 * (c - m) / m;
        state.counters["rinfreschi"] = double(rinfreschi);
    }
}

} // namespace

BENCHMARK(BM_ImportazioneConsole)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
