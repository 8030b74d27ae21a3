// The print road: one ".evl" of 200 or 2,000 one-page print documents (66 rows of 78 columns) imported into a
// started engine and printed by its cycle, until CUPS reports every job completed, against `lp` of the same texts
// (one file a document) with CUPS's own text filters, until every job completed; by turns. Both print to a queue
// of the test CUPS of the benchmark's own, described as the test printer, whose output goes to /dev/null: the
// test printer takes one job at a time and answers "busy" to the next one, which the server's backend retries
// seconds later, and a queue waiting for the printer to end each job polls it once a second. The engine's
// processor time (all its threads) is beside lp's; "cpu_cups" is the time of the server's filters on each side
// (the test CUPS is shared, so it takes in what other tests printed meanwhile). After lp, CUPS on its own: the
// PDFs the engine sent (kept by the server) sent again from this process, never more than three waiting, until
// every job completed: the floor of the server's own work on these jobs, which no sender of one job a document
// goes below.
#include "bench/Confronto.h"
#include "bench/MotoreStampa.h"
#include "bench/TestoPagine.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/print/AttributiIpp.h"
#include "platform/print/CupsJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cups/cups.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The processor time of the test CUPS's children so far (filters and backends, once ended), in seconds.
double SecondiCups(const QString& cartella)
{
    QFile pid(cartella + QStringLiteral("/cupsd.pid"));
    if (!pid.open(QIODevice::ReadOnly))
        return 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.readAll().trimmed())));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray riga = stat.readAll();
    // the fields after the command's closing parenthesis, from the state (field 3): cutime and cstime are 16 and 17
    const QList<QByteArray> campi = riga.mid(riga.lastIndexOf(')') + 2).split(' ');
    return campi.size() > 14 ? (campi[13].toDouble() + campi[14].toDouble()) / double(sysconf(_SC_CLK_TCK)) : 0;
}

// Page n of the text: its rows.
QByteArray Pagina(int n)
{
    QByteArray testo;
    for (int r = 0; r < TestoPagine::Righe; ++r)
        testo += TestoPagine::RigaDiTesto(n, r).toLatin1() + "\r\n";
    return testo;
}

// A queue of the test CUPS of the benchmark's own, with the test printer's description, whose output goes to
// /dev/null: the server's filters run as for the test printer, and a job ends when they have.
class StampanteBench {
public:
    StampanteBench()
    {
        m_cartellaCups = QFileInfo(qEnvironmentVariable("VELMORA_TEST_SPOOL")).path();
        const QString ppd = m_cartellaCups + QStringLiteral("/etc/ppd/") + StampanteDiProva::Coda() + QStringLiteral(".ppd");
        m_nome = QStringLiteral("VelmoraBench%1").arg(::getpid());
        m_pronta = QFileInfo::exists(ppd)
            && Comando(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_nome, QStringLiteral("-E"), QStringLiteral("-v"),
                                                   QStringLiteral("file:///dev/null"), QStringLiteral("-P"), ppd});
    }
    ~StampanteBench() { Comando(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_nome}); }
    StampanteBench(const StampanteBench&) = delete;
    StampanteBench& operator=(const StampanteBench&) = delete;

    bool Pronta() const { return m_pronta; }
    const QString& Nome() const { return m_nome; }
    const QString& CartellaCups() const { return m_cartellaCups; }

    // Jobs of the queue not yet ended.
    int Attivi() const { return int(Lavori("not-completed", false).size()); }
    // Jobs of the queue ended as completed.
    int Completati() const { return int(Lavori("completed", true).size()); }
    // Their ids, in the order they came.
    QList<int> IdCompletati() const { return Lavori("completed", true); }
    // Every job of the queue purged, those ended too; false when some is left after a minute.
    bool Svuota() const
    {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData(), CUPS_JOBID_ALL, 1);
        for (int giro = 0; giro < 600 && !Lavori("all", false).isEmpty(); ++giro)
            QThread::msleep(100);
        return Lavori("all", false).isEmpty();
    }

    // Waits until no job of the queue is left; false when some is after two minutes, or a tenth of a second a
    // job when that is longer (the server ends one job after the other).
    bool AttendiFine(int lavori) const
    {
        QElapsedTimer orologio;
        orologio.start();
        while (Attivi() > 0) {
            if (orologio.elapsed() > std::max(120000, lavori * 100))
                return false;
            QThread::msleep(2);
        }
        return true;
    }

private:
    // The server answers at most 500 jobs a request: the list is asked page after page. The ids of the jobs.
    QList<int> Lavori(const char* quali, bool soloCompletati) const
    {
        const QByteArray uri = AttributiIpp::UriCoda(m_nome);
        constexpr int perPagina = 500;
        QList<int> lavori;
        for (int primo = 1;; primo += perPagina) {
            ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOBS);
            ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
            ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, quali);
            const char* const attributi[] = {"job-id", "job-state"};
            ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, attributi);
            ippAddInteger(richiesta, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index", primo);
            ippAddInteger(richiesta, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", perPagina);
            ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
            int pagina = 0;
            int id = 0;
            // each job's attributes come in a group of their own, the id first
            for (ipp_attribute_t* a = ippFirstAttribute(risposta); a; a = ippNextAttribute(risposta)) {
                const char* nome = ippGetName(a);
                if (!nome || ippGetGroupTag(a) != IPP_TAG_JOB)
                    continue;
                if (qstrcmp(nome, "job-id") == 0) {
                    id = ippGetInteger(a, 0);
                } else if (qstrcmp(nome, "job-state") == 0) {
                    ++pagina;
                    if (!soloCompletati || ippGetInteger(a, 0) == IPP_JSTATE_COMPLETED)
                        lavori.append(id);
                }
            }
            ippDelete(risposta);
            if (pagina < perPagina) {
                std::sort(lavori.begin(), lavori.end());
                return lavori;
            }
        }
    }

    static bool Comando(const QString& programma, const QStringList& argomenti)
    {
        QProcess processo;
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(programma, argomenti);
        return processo.waitForFinished(30000) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    }

    QString m_nome;
    QString m_cartellaCups;
    bool m_pronta = false;
};

std::nullopt_t Fallito(const QString& motivo)
{
    fprintf(stderr, "print road: %s\n", qPrintable(motivo));
    return std::nullopt;
}

// One run of the engine: started on a working folder of its own (not timed), then the import of the ".evl" and
// one tick of its cycle, which prints every document in its first turn (inviati: the time so far), until CUPS
// completed every job.
std::optional<Consumo> Velmora(const QByteArray& evl, const StampanteBench& stampante, int documenti, double& cups,
                               double& inviati, const CartellaTemporanea& testi, QStringList& pdf)
{
    CartellaTemporanea cartella;
    ObjVelmora engine;
    if (!AvviaPerStampa(engine, cartella, stampante.Nome()))
        return Fallito(QStringLiteral("the engine did not start"));
    const QString file = cartella.scrivi(QStringLiteral("arrivo.evl"), evl);
    if (!stampante.Svuota())
        return std::nullopt;
    const double cupsPrima = SecondiCups(stampante.CartellaCups());
    const double processore = ProcessoMisurato::Processore();
    QElapsedTimer orologio;
    orologio.start();
    if (engine.ImportaFileEvl(file) != vleiImportato)
        return Fallito(QStringLiteral("the import failed"));
    ProvaObjVelmora::TimerServer_TimerEvent(engine);
    const double processoreMotore = ProcessoMisurato::Processore() - processore;
    inviati = orologio.nsecsElapsed() / 1e9;
    if (!stampante.AttendiFine(documenti))
        return Fallito(QStringLiteral("CUPS did not end the engine's jobs in time"));
    const Consumo consumo {orologio.nsecsElapsed() / 1e9, processoreMotore, 0};
    cups = SecondiCups(stampante.CartellaCups()) - cupsPrima;
    const int stampati = engine.ListaStampe()->StampeEffettuate()->CountDocumenti();
    const int completati = stampante.Completati();
    if (stampati != documenti || completati != documenti)
        return Fallito(QStringLiteral("%1 documents printed, %2 jobs completed").arg(stampati).arg(completati));
    if (pdf.isEmpty()) {
        // the jobs' documents, as the server keeps them, for the server on its own
        const QString spool = qEnvironmentVariable("VELMORA_TEST_CUPS_SPOOL");
        for (const int id : stampante.IdCompletati()) {
            const QString copia = testi.file(QStringLiteral("lavoro%1.pdf").arg(id));
            if (!QFile::copy(spool + QString::asprintf("/d%05d-001", id), copia))
                return Fallito(QStringLiteral("the document of job %1 is not in the server's spool").arg(id));
            pdf.append(copia);
        }
    }
    return consumo;
}

// CUPS on its own: the PDFs sent as jobs one after the other from this process, with the engine's attributes,
// until every job completed; the time. As the engine holds a printer with more than three jobs, at most three
// wait: the server is never left idle, and a backlog of thousands, which slows its every step, never forms. The
// oldest is asked after every 5 ms, less than half a job's time, so that asking adds little to the server's work.
std::optional<double> PavimentoCups(const QStringList& pdf, const StampanteBench& stampante)
{
    if (!stampante.Svuota())
        return std::nullopt;
    const CupsJob::Opzioni opzioni {{"copies", "1"}, {"sides", "one-sided"}, {"media", "iso_a4_210x297mm"}};
    constexpr qsizetype inAttesa = 3;
    QList<int> inviati;
    QElapsedTimer orologio;
    orologio.start();
    for (const QString& file : pdf) {
        if (inviati.size() >= inAttesa) {
            const int precedente = inviati.at(inviati.size() - inAttesa);
            QElapsedTimer attesa;
            attesa.start();
            while (CupsJob::Stato(precedente) < IPP_JSTATE_CANCELED) {
                if (attesa.elapsed() > 60000)
                    return Fallito(QStringLiteral("CUPS did not end job %1 in a minute").arg(precedente));
                QThread::msleep(5);
            }
        }
        QFile documento(file);
        CupsJob lavoro;
        if (!documento.open(QIODevice::ReadOnly) || !lavoro.Crea(stampante.Nome(), QFileInfo(file).fileName(), opzioni)
            || !lavoro.Invia(documento.readAll(), "application/pdf"))
            return Fallito(QStringLiteral("CUPS refused the job of %1").arg(file));
        inviati.append(lavoro.Id());
    }
    if (!stampante.AttendiFine(int(pdf.size())))
        return Fallito(QStringLiteral("CUPS did not end the jobs of the engine's documents in time"));
    const double secondi = orologio.nsecsElapsed() / 1e9;
    if (const int completati = stampante.Completati(); completati != pdf.size())
        return Fallito(QStringLiteral("%1 of the engine's documents completed again").arg(completati));
    return secondi;
}

// One run of lp over the texts, one file a document, until CUPS completed every job.
std::optional<Consumo> Lp(const QString& comando, const StampanteBench& stampante, int documenti, double& cups)
{
    if (!stampante.Svuota())
        return std::nullopt;
    const double cupsPrima = SecondiCups(stampante.CartellaCups());
    QElapsedTimer orologio;
    orologio.start();
    std::optional<Consumo> consumo = ProcessoMisurato::EseguiShell(comando);
    if (!consumo)
        return Fallito(QStringLiteral("lp failed"));
    if (!stampante.AttendiFine(documenti))
        return Fallito(QStringLiteral("CUPS did not end lp's jobs in time"));
    consumo->secondi = orologio.nsecsElapsed() / 1e9;
    cups = SecondiCups(stampante.CartellaCups()) - cupsPrima;
    if (const int completati = stampante.Completati(); completati != documenti)
        return Fallito(QStringLiteral("%1 of lp's jobs completed").arg(completati));
    return consumo;
}

void BM_StradaStampa(benchmark::State& state)
{
    if (StampanteDiProva::Coda().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty()) {
        state.SkipWithError("no test printer (scripts/start-test-printer)");
        return;
    }
    const int documenti = int(state.range(0));
    StampanteBench stampante;
    if (!stampante.Pronta()) {
        state.SkipWithError("the benchmark's printer or queue did not start");
        return;
    }
    CartellaTemporanea testi;
    QByteArray evl;
    QString comando = QStringLiteral("set -e\n");
    for (int n = 0; n < documenti; ++n) {
        const QString id = QStringLiteral("B%1").arg(n, 4, 10, QLatin1Char('0'));
        evl += EvlStampa::Documento(id, QStringLiteral("Fattura ") + id, stampante.Nome(), false, Pagina(n));
        QByteArray testo = Pagina(n);
        testo.replace("\r\n", "\n");
        // 7 lines an inch hold the 66 rows on one sheet
        comando += QStringLiteral("lp -s -d '%1' -o lpi=7 '%2'\n").arg(stampante.Nome(), testi.scrivi(id + QStringLiteral(".txt"), testo));
    }
    // run from a file: the lines of 2,000 documents are longer than one argument of a program may be
    comando = QStringLiteral("sh '%1'").arg(testi.scrivi(QStringLiteral("lp.sh"), comando.toUtf8()));
    std::vector<double> cupsVelmora, cupsLp, inviatiVelmora, pavimento;
    QStringList pdf;
    double cups = 0;
    double inviati = 0;
    const bool riuscito = Confronto::Coppie(
        state,
        [&] {
            auto consumo = Velmora(evl, stampante, documenti, cups, inviati, testi, pdf);
            cupsVelmora.push_back(cups);
            inviatiVelmora.push_back(inviati);
            return consumo;
        },
        [&] {
            auto consumo = Lp(comando, stampante, documenti, cups);
            cupsLp.push_back(cups);
            // the engine ran first in the first pair: its documents are there
            const std::optional<double> solo = consumo ? PavimentoCups(pdf, stampante) : std::nullopt;
            if (!solo)
                return std::optional<Consumo>();
            pavimento.push_back(*solo);
            return consumo;
        },
        documenti, "documento");
    if (!riuscito)
        return;
    state.counters["doc_s_velmora"] = documenti / (state.counters["ms_velmora"] / 1000);
    state.counters["doc_s_lp"] = documenti / (state.counters["ms_pari"] / 1000);
    state.counters["ms_cpu_documento_velmora"] = state.counters["cpu_velmora"] / documenti;
    // the engine's own part: until it handed the last job to the server
    state.counters["ms_inviato_documento_velmora"] = Confronto::Mediana(inviatiVelmora) * 1000 / documenti;
    state.counters["ms_cpu_cups_documento_velmora"] = Confronto::Mediana(cupsVelmora) * 1000 / documenti;
    state.counters["ms_cpu_cups_documento_lp"] = Confronto::Mediana(cupsLp) * 1000 / documenti;
    // the server on its own with the engine's jobs, and what the engine's road and lp take over it
    const double msPavimento = Confronto::Mediana(pavimento) * 1000;
    state.counters["ms_pavimento_cups_documento"] = msPavimento / documenti;
    state.counters["velmora_su_pavimento"] = state.counters["ms_velmora"] / msPavimento;
    state.counters["lp_su_pavimento"] = state.counters["ms_pari"] / msPavimento;
}

} // namespace

BENCHMARK(BM_StradaStampa)->ArgName("documenti")->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
