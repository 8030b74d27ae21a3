// The check that keeps a document from printing twice after a crash, timed on the held test print queue that
// the engine's print road has just filled with 200 print documents of 2 pages (66 rows of 78 columns), their jobs
// held, with whatever history the server keeps: the first check of a printer, which reads its jobs from CUPS, and
// the checks that follow from what was read, as shares of the road's time per document.
#include "bench/Confronto.h"
#include "bench/MotoreStampa.h"
#include "bench/TestoPagine.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/ConsegneStampa.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/CupsJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cups/cups.h>


#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int Documenti = 200;
constexpr int PagineDocumento = 2;

using Orologio = std::chrono::steady_clock;

double Secondi(Orologio::time_point inizio) { return std::chrono::duration<double>(Orologio::now() - inizio).count(); }

// The processor time of the whole process so far (every thread, user and system), in seconds.
struct Misura {
    double secondi = 0;
    double processore = 0;   // of the engine's process, in seconds
};

// Page p of document n as the rows of the text, the second page opened by a form feed.
QByteArray Pagina(int n, int p)
{
    QByteArray testo;
    for (int r = 0; r < TestoPagine::Righe; ++r)
        testo += (r == 0 && p > 0 ? "\f" : "") + TestoPagine::RigaDiTesto(n * PagineDocumento + p, r).toLatin1() + "\r\n";
    return testo;
}

QByteArray Corpo(int n)
{
    QByteArray corpo;
    for (int p = 0; p < PagineDocumento; ++p)
        corpo += Pagina(n, p);
    return corpo;
}

// The test print queue held: it takes jobs but does not process them, so that the filters and the printer of
// one run's jobs do not share the machine with the next run. Each run's jobs are purged afterwards.
class CodaTrattenuta {
public:
    explicit CodaTrattenuta(const QString& coda) : m_coda(coda), m_nome(coda.toUtf8())
    {
        m_pronta = Comando(QStringLiteral("cupsdisable"), {m_coda}) && Svuota();
    }
    ~CodaTrattenuta()
    {
        Svuota();
        Comando(QStringLiteral("cupsenable"), {m_coda});
    }
    CodaTrattenuta(const CodaTrattenuta&) = delete;
    CodaTrattenuta& operator=(const CodaTrattenuta&) = delete;

    bool Pronta() const { return m_pronta; }

    // The jobs the queue holds, none processed.
    int Lavori() const
    {
        cups_job_t* lavori = nullptr;
        const int quanti = cupsGetJobs2(CUPS_HTTP_DEFAULT, &lavori, m_nome.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(quanti, lavori);
        return quanti;
    }

    // Every job purged; false when some is left after a minute.
    bool Svuota() const
    {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_nome.constData(), CUPS_JOBID_ALL, 1);
        for (int giro = 0; giro < 600 && Lavori() > 0; ++giro)
            QThread::msleep(100);
        return Lavori() == 0;
    }

private:
    static bool Comando(const QString& programma, const QStringList& argomenti)
    {
        QProcess processo;
        processo.start(programma, argomenti);
        return processo.waitForFinished(30000) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    }

    QString m_coda;
    QByteArray m_nome;
    bool m_pronta = false;
};

// One run of the engine: started on a working folder of its own (not timed), then the import of the ".evl" and
// one tick of its cycle, which prints every document in its first turn. Nothing when a document was not printed.
// dopo, when given, runs on the engine once it printed (not timed).
std::optional<Misura> Velmora(const QByteArray& evl, const QString& coda,
                              const std::function<void(ObjVelmora&)>& dopo = {})
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    // what CUPS holds is waited for
    if (!AvviaPerStampa(engine, cartella, coda))
        return std::nullopt;
    const QString file = cartella.scrivi(QStringLiteral("arrivo.evl"), evl);

    const double processore = ProcessoMisurato::Processore();
    const auto inizio = Orologio::now();
    if (engine.ImportaFileEvl(file) != vleiImportato)
        return std::nullopt;
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    const Misura misura{Secondi(inizio), ProcessoMisurato::Processore() - processore};
    if (engine.ListaStampe()->StampeEffettuate()->CountDocumenti() != Documenti)
        return std::nullopt;
    if (dopo)
        dopo(engine);
    return misura;
}

struct Controllo {
    double primo = 0;      // the first check of the printer, in seconds
    double seguente = 0;   // one check after it, in seconds
};

// The check for every printed document, as the print turn makes it: a printer's first check reads its jobs.
Controllo Controlla(ObjVelmora& engine, const QString& coda)
{
    std::vector<const ObjDocumento*> documenti;
    for (const auto& d : *engine.ListaStampe()->StampeEffettuate())
        documenti.push_back(d.get());
    ConsegneStampa consegne([](const QString& stampante) { return CupsJob::LavoriConGettone(stampante); });
    const QString installazione = ConsegneStampa::Installazione(QSysInfo::machineHostName(), engine.PercorsoApplicazione());
    auto inizio = Orologio::now();
    consegne.Cerca(coda, installazione, *documenti.front());
    Controllo c;
    c.primo = Secondi(inizio);
    inizio = Orologio::now();
    for (const ObjDocumento* d : documenti)
        consegne.Cerca(coda, installazione, *d);
    c.seguente = Secondi(inizio) / double(documenti.size());
    return c;
}

} // namespace

static void BM_ControlloUnaVolta(benchmark::State& state)
{
    const QString coda = StampanteDiProva::Coda();
    if (coda.isEmpty()) {
        state.SkipWithError("no test printer (scripts/start-test-printer)");
        return;
    }
    QByteArray evl;
    for (int n = 0; n < Documenti; ++n) {
        const QString id = QStringLiteral("U%1").arg(n, 3, 10, QLatin1Char('0'));
        evl += EvlStampa::Documento(id, QStringLiteral("Fattura ") + id, coda, false, Corpo(n));
    }
    CodaTrattenuta trattenuta(coda);
    if (!trattenuta.Pronta()) {
        state.SkipWithError("the test print queue cannot be held");
        return;
    }
    std::vector<double> strada, primo, seguente, lavori;
    for (auto _ : state) {
        Controllo c;
        const std::optional<Misura> v = Velmora(evl, coda, [&](ObjVelmora& engine) {
            c = Controlla(engine, coda);
            lavori.push_back(double(CupsJob::LavoriConGettone(coda).value_or(QList<LavoroConGettone>()).size()));
        });
        if (!v || !trattenuta.Svuota()) {
            state.SkipWithError("the engine did not print every document");
            return;
        }
        state.SetIterationTime(c.primo + c.seguente * Documenti);
        strada.push_back(v->secondi / Documenti);
        primo.push_back(c.primo);
        seguente.push_back(c.seguente);
    }
    const double perDocumento = Confronto::Mediana(strada);
    state.counters["strada_ms_doc"] = perDocumento * 1000;
    state.counters["primo_ms"] = Confronto::Mediana(primo) * 1000;
    state.counters["seguente_us"] = Confronto::Mediana(seguente) * 1e6;
    state.counters["lavori_letti"] = Confronto::Mediana(lavori);
    // a queue of the road's 200 documents after a restart: one first check and 199 after it
    state.counters["quota_coda_pct"] = 100 * (Confronto::Mediana(primo) / Documenti + Confronto::Mediana(seguente)) / perDocumento;
    // the worst case: every document on a printer of its own, each check a first one
    state.counters["quota_peggiore_pct"] = 100 * Confronto::Mediana(primo) / perDocumento;
}

BENCHMARK(BM_ControlloUnaVolta)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
