#include "bench/Confronto.h"
#include "common/Percorsi.h"
#include "common/ScritturaRaggruppata.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/CorpiDocumento.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/import/ImportazioneEvl.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sys/resource.h>

// One ".evl" of 1,000 or 10,000 print documents of 3 pages each, imported, against a baseline that writes only
// the files the import leaves on disk, on the same file system: each document's header and two bodies (the very
// bytes the import filed) and once the temporary body file. The private files go to the filing in memory, so
// neither side writes them. The filing here stands in for the document list: it turns each private file into
// the three files, the bodies with the list's own routines.
namespace {

constexpr int righePerPagina = 60;
constexpr int pagine = 3;
const QString nomeStampante = QStringLiteral("Laser Ufficio");

QByteArray Documento(int n)
{
    QByteArray d;
    const auto riga = [&](const QByteArray& r) { d += r + "\r\n"; };
    riga("[INIZIODOCUMENTO]");
    riga("[FormatoDocumento]=2");
    riga("[VersioneFileDocumento]=1.0.4");
    riga("[IDDocumento]=B" + QByteArray::number(n).rightJustified(5, '0'));
    riga("[DataDocumento]=16/12/2026");
    riga("[DescrizioneDocumento]=Fattura di prova");
    riga("[PrioritaDocumento]=3");
    riga("[SiglaClienteDocumento]=ROSSI");
    riga("[CodiceDittaDocumento]=01");
    riga("[CodiceSuddivisioneDocumento]=MI");
    riga("[UtenteDocumento]=mario");
    riga("[IndirizzoNotificaDocumento]=");
    riga("[CodiceIntestatarioDocumento]=C001");
    riga("[RagSocIntestatarioDocumento]=Rossi S.p.A.");
    riga("[LinguaDocumento]=IT");
    riga("[InizioCatalogoDocumento]");
    for (const char* tag : {"[Grassetto]=27;69;0;0;0;0;0;27;70;0;0;0;0;0;", "[Compresso]=15;0;0;0;0;0;0;18;0;0;0;0;0;0;",
                            "[Doppio]=27;119;49;0;0;0;0;27;119;48;0;0;0;0;", "[Ripassa]=27;71;0;0;0;0;0;27;72;0;0;0;0;0;",
                            "[Dodicesimi]=27;77;0;0;0;0;0;27;80;0;0;0;0;0;", "[LetterQuality]=27;120;49;0;0;0;0;27;120;48;0;0;0;0;",
                            "[Sottolineato]=27;45;49;0;0;0;0;27;45;48;0;0;0;0;", "[Custom-A]=27;52;0;0;0;0;0;27;53;0;0;0;0;0;",
                            "[Custom-B]=27;67;0;0;0;0;0;27;68;0;0;0;0;0;", "[Custom-C]=27;83;0;0;0;0;0;27;84;0;0;0;0;0;"})
        riga(tag);
    riga("[CatalogoEbcdic]=N");
    riga("[FineCatalogoDocumento]");
    riga("[IPDelPCDelDocumento]=192.168.1.10");
    riga("[AnteprimaDocumento]=N");
    riga("[InizioDatiStampa]");
    riga("[NomeStampante]=" + nomeStampante.toLatin1());
    riga("[NumeroCopie]=1");
    riga("[StampareBanner]=N");
    riga("[DimensioneStampa]=1");
    riga("[OrientamentoStampa]=1");
    riga("[BinStampante]=7");
    riga("[StampaDiretta]=N");
    riga("[StampaDirettaFinePagina]=N");
    riga("[StampaDirettaFoglioBianco]=N");
    riga("[StampaDirettaRigheBianche]=0");
    riga("[StampaFronteRetro]=1");
    riga("[InizioCorpoDocumento]");
    for (int p = 0; p < pagine; ++p)
        for (int r = 0; r < righePerPagina; ++r)
            riga((r == 0 && p > 0 ? QByteArray("\x0c") : QByteArray()) + QByteArray("  ") + QByteArray(r % 7 == 0 ? "\x1b" "E" : "")
                 + "Articolo " + QByteArray::number(p * righePerPagina + r).rightJustified(4, '0')
                 + "   Descrizione \"merce\" varia        Q.ta 10   Prezzo 1.234,56   Totale 12.345,60");
    riga("[FineCorpoDocumento]");
    riga("[FINEDOCUMENTO]");
    return d;
}

QByteArray FileEvl(int numeroDocumenti)
{
    QByteArray file;
    for (int n = 1; n <= numeroDocumenti; ++n)
        file += Documento(n);
    return file;
}

// What the document list writes from a private file: the header lines and the two body files. The bodies are
// the document list's own (CorpiDocumento, one walk for both, as the list reads them); the header stands in for the one the list writes from the
// document's fields: the private file's lines before its body sections, as they are.
struct FileDocumento {
    QByteArray testata, originale, immagine;
};

FileDocumento DaFilePrivato(const QByteArray& privato, ObjLogs* log)
{
    const qsizetype corpo = privato.indexOf("\r\n\"[InizioFormatoOriginale]\"");
    CorpiDocumento corpi(privato);
    QByteArray originale = corpi.Originale(nomeStampante, log);
    return {privato.left(corpo + 2), std::move(originale), corpi.Immagine(log)};
}

void Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QFile file(percorso);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contenuto);
}

// How the filing writes the header and the two bodies: atomically (temporary name, sync, rename) as the document
// list does, or plainly, which leaves the import's own work more visible.
enum class Scrittura { Semplice, Atomica };

void ScriviDocumento(const QString& cartella, const QString& id, const FileDocumento& f, Scrittura modo,
                     ScritturaRaggruppata* gruppo = nullptr)
{
    const auto scrivi = [&](const QString& estensione, const QByteArray& contenuto) {
        const QString percorso = cartella + QStringLiteral("/0") + id + estensione;
        if (modo == Scrittura::Atomica && gruppo)
            gruppo->Scrivi(percorso, contenuto);
        else if (modo == Scrittura::Atomica)
            Percorsi::ScriviAtomico(percorso, contenuto);
        else
            Scrivi(percorso, contenuto);
    };
    scrivi(QStringLiteral(".hst"), f.testata);
    scrivi(QStringLiteral(".cdo"), f.originale);
    scrivi(QStringLiteral(".cdi"), f.immagine);
}

class MotoreBench final : public MotoreImportazione {
public:
    MotoreBench(const QString& cartella, Scrittura modo) : m_cartella(cartella), m_modo(modo)
    {
        QDir().mkpath(FileDocumenti());
        m_log.InizializzaLog(QStringLiteral("Velcore"), cartella, false);
    }
    QString FileDocumenti() const { return m_cartella + QStringLiteral("/FileDocumenti"); }
    void Svuota() { QDir(FileDocumenti()).removeRecursively(); QDir().mkpath(FileDocumenti()); m_chiavi.clear(); }

    bool ServerInizializzato() const override { return true; }
    bool ServerOccupato() const override { return m_occupato; }
    void setServerOccupato(bool valore) override { m_occupato = valore; }
    bool ServerOccupatoInterno() const override { return m_interno; }
    void setServerOccupatoInterno(bool valore) override { m_interno = valore; }
    void GeneraObjDocumentStatoServer() override {}
    QString PercorsoApplicazione() const override { return m_cartella; }
    ObjLogs* LogMotore() const override { return &m_log; }
    void setErroreVelmora(enmObjVelmoraError) override {}
    void LasciaPassareEventi() override {}
    qint32 StampaCedolinoFax() const override { return 0; }
    QString MailServer() const override { return {}; }
    CComandiCaratteri* ComandiCaratteri() const override { return &m_comandi; }
    bool ExistsDocumento(const QString& chiave) const override { return m_chiavi.count(chiave) > 0; }
    bool ImportaFilePrivato(enmTipoDocumento, const QString& strFilePrivato, const QByteArray& privato) override
    {
        const QString id = strFilePrivato.section(QLatin1Char('/'), -1).mid(4).section(QLatin1Char('.'), 0, 0);
        const FileDocumento documento = DaFilePrivato(privato, &m_log);
        ScriviDocumento(FileDocumenti(), id, documento, m_modo, m_gruppo);
        m_chiavi.insert(QStringLiteral("0") + id);
        if (m_registra)
            m_archiviati[id] = documento;
        return true;
    }
    // The import's group, as the document list takes it.
    void setScritturaRaggruppata(ScritturaRaggruppata* gruppo) override { m_gruppo = gruppo; }
    // Keeps what each filing wrote, for the baseline.
    void setRegistra(bool valore) { m_registra = valore; }
    const std::map<QString, FileDocumento>& Archiviati() const { return m_archiviati; }
    enmTipoDocumento TipoDocumento(const QString&) const override { return vltdStampa; }
    enmStatoDocumento StatoDocumento(const QString&) const override { return vlsdInCoda; }
    QString StatoDocumentoDesc(const QString&) const override { return {}; }
    QString IdDocumento(const QString& chiave) const override { return chiave; }
    void SpostaDocumentoIn(const QString&, enmStatoDocumento) override {}
    void setErroreDocumento(const QString&, const QString&) override {}
    void SalvaDocumento(const QString&) override {}
    void EventoLogDocumento(const QString&, const QString&, LogTipiEventi) override {}
    void AzzeraOraRichiestaInizioInvio(const QString&) override {}
    bool FaxInTrasmissione(const QString&) const override { return false; }
    void AnnullaFaxInTrasmissione() override {}

private:
    QString m_cartella;
    Scrittura m_modo;
    mutable ObjLogs m_log;
    mutable CComandiCaratteri m_comandi;
    std::set<QString> m_chiavi;
    bool m_occupato = false;
    bool m_interno = false;
    bool m_registra = false;
    std::map<QString, FileDocumento> m_archiviati;
    ScritturaRaggruppata* m_gruppo = nullptr;
};

} // namespace

static void BM_ImportaFileEvl(benchmark::State& state)
{
    QTemporaryDir cartella;
    const auto modo = static_cast<Scrittura>(state.range(0));
    const int numeroDocumenti = static_cast<int>(state.range(1));
    MotoreBench motore(cartella.path(), modo);
    const QString evl = cartella.filePath(QStringLiteral("arrivo.evl"));
    Scrivi(evl, FileEvl(numeroDocumenti));
    for (auto _ : state) {
        state.PauseTiming();
        motore.Svuota();
        state.ResumeTiming();
        if (ImportazioneEvl(motore).ImportaFileEvl(evl) != vleiImportato)
            state.SkipWithError("import failed");
    }
    if (QDir(motore.FileDocumenti()).entryList(QDir::Files).size() != 3 * numeroDocumenti)
        state.SkipWithError("not every document was filed");
    state.SetItemsProcessed(state.iterations() * numeroDocumenti);
}
// Arguments: 0 plain writes of the filed files, 1 durable writes as the document list does; the documents.
BENCHMARK(BM_ImportaFileEvl)
    ->ArgNames({"durevole", "documenti"})
    ->ArgsProduct({{0, 1}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same files, already built, only written.
static void BM_ScritturaStessiFile(benchmark::State& state)
{
    QTemporaryDir cartella;
    const auto modo = static_cast<Scrittura>(state.range(0));
    const int numeroDocumenti = static_cast<int>(state.range(1));
    MotoreBench motore(cartella.path(), modo);
    const QString evl = cartella.filePath(QStringLiteral("arrivo.evl"));
    Scrivi(evl, FileEvl(numeroDocumenti));
    motore.setRegistra(true);
    if (ImportazioneEvl(motore).ImportaFileEvl(evl) != vleiImportato || motore.Archiviati().size() != size_t(numeroDocumenti)) {
        state.SkipWithError("import failed");
        return;
    }
    // The very files the filing wrote, and the temporary body file the import left.
    const auto& documenti = motore.Archiviati();
    const QString corpo = cartella.filePath(QStringLiteral("TmpVelSrv/Tmp_corpostampa.txt"));
    QFile lasciato(corpo);
    if (!lasciato.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no temporary body file");
        return;
    }
    const QByteArray corpoLasciato = lasciato.readAll();
    for (auto _ : state) {
        state.PauseTiming();
        motore.Svuota();
        QFile::remove(corpo);
        state.ResumeTiming();
        for (const auto& [id, file] : documenti)
            ScriviDocumento(motore.FileDocumenti(), id, file, modo);
        Scrivi(corpo, corpoLasciato);
    }
    state.SetItemsProcessed(state.iterations() * numeroDocumenti);
}
BENCHMARK(BM_ScritturaStessiFile)
    ->ArgNames({"durevole", "documenti"})
    ->ArgsProduct({{0, 1}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// ---- The real engine on files of 10,000 and 100,000 documents ----
// One-page print documents imported durably by a started engine in a process of its own, one run a size: the
// documents per second and the process's peak resident memory during the import (the peak reset before it, the
// file already on disk), the memory held before it and after it (the engine keeps every queued document in
// memory). The console row
// imports the 100,000 file in the console's main window (offscreen, the monitor on) while a timer asks the
// window for a repaint every 5 ms: the longest time the window went without one, and the documents per second
// there.
namespace {

QByteArray FileUnaPagina(int numeroDocumenti)
{
    QByteArray file;
    file.reserve(qsizetype(numeroDocumenti) * 1800);
    for (int n = 1; n <= numeroDocumenti; ++n)
        file += EvlStampa::Documento(QStringLiteral("G%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("Bolla"),
                                     QStringLiteral("Ufficio"), false,
                                     "  Articolo 0001   Q.ta 10   Prezzo 1.234,56\r\n");
    return file;
}

// The process's resident memory in KiB: now, or the peak since the last reset.
qint64 MemoriaKib(const char* campo)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith(campo))
            return riga.mid(qsizetype(qstrlen(campo))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool AzzeraPicco()
{
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    return azzera.open(QIODevice::WriteOnly) && azzera.write("5") == 1;
}

// The longest time a widget went without a paint event while a timer kept asking it for one.
class SondaRidisegno : public QObject {
public:
    explicit SondaRidisegno(QWidget& finestra) : m_finestra(finestra)
    {
        finestra.installEventFilter(this);
        m_richiesta.setInterval(5);
        QObject::connect(&m_richiesta, &QTimer::timeout, &m_finestra, [this] { m_finestra.update(); });
    }
    void Avvia()
    {
        m_inizio.start();
        m_ultimo.start();
        m_massimo = 0;
        m_richiesta.start();
    }
    qint64 Ridisegni() const { return m_ridisegni; }
    qint64 FineMassimo() const { return m_fineMassimo; }
    qint64 Ferma()
    {
        m_richiesta.stop();
        return std::max(m_massimo, m_ultimo.elapsed());
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == &m_finestra && evento->type() == QEvent::Paint && m_richiesta.isActive()) {
            const qint64 attesa = m_ultimo.restart();
            if (attesa > m_massimo) {
                m_massimo = attesa;
                m_fineMassimo = m_inizio.elapsed();
            }
            ++m_ridisegni;
        }
        return false;
    }

private:
    QWidget& m_finestra;
    QTimer m_richiesta;
    QElapsedTimer m_inizio;
    QElapsedTimer m_ultimo;
    qint64 m_massimo = 0;
    qint64 m_fineMassimo = 0;   // when the longest wait ended, from the start
    qint64 m_ridisegni = 0;
};

} // namespace

namespace {

const char* const fileFiglio = "VELMORA_BENCH_IMPORTA_FILE";

// In the child: the engine started on the folder beside the file, the import, and its figures on standard output
// in one line "figure <documents> <seconds> <peak KiB> <KiB before> <KiB after>", or "figure fallita".
void ImportaNelFiglio(benchmark::State& state)
{
    const QString file = qEnvironmentVariable(fileFiglio);
    CartellaTemporanea cartella;
    for (auto _ : state) {
        ObjVelmora engine;
        engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), false);
        const qint64 prima = MemoriaKib("VmRSS:");
        AzzeraPicco();
        QElapsedTimer orologio;
        orologio.start();
        const enmEsitoImportazione esito = engine.ImportaFileEvl(file);
        const double secondi = orologio.nsecsElapsed() / 1e9;
        const qint64 picco = MemoriaKib("VmHWM:"), dopo = MemoriaKib("VmRSS:");
        const qint32 accodati = engine.ListaDocumenti()->CountDocumenti();
        if (esito == vleiImportato)
            std::printf("figure %d %.6f %lld %lld %lld\n", accodati, secondi, picco, prima, dopo);
        else
            std::printf("figure fallita\n");
        std::fflush(stdout);
        engine.TerminaServer();
    }
}

// Registered only in the child, where the figures of memory are the import's own.
const bool registratoNelFiglio =
    qEnvironmentVariableIsSet(fileFiglio)
    && benchmark::RegisterBenchmark("BM_ImportazioneFiglio", ImportaNelFiglio)->Iterations(1) != nullptr;

} // namespace

static void BM_ImportazioneGrande(benchmark::State& state)
{
    const int numeroDocumenti = static_cast<int>(state.range(0));
    CartellaTemporanea cartella;
    const QString file = cartella.scrivi(QStringLiteral("arrivo.evl"), FileUnaPagina(numeroDocumenti));
    for (auto _ : state) {
        QProcess figlio;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(fileFiglio), file);
        figlio.setProcessEnvironment(ambiente);
        figlio.setProcessChannelMode(QProcess::SeparateChannels);
        figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^BM_ImportazioneFiglio/")});
        figlio.waitForFinished(-1);
        QList<QByteArray> figure;
        for (const QByteArray& riga : figlio.readAllStandardOutput().split('\n'))
            if (riga.startsWith("figure "))
                figure = riga.split(' ');
        if (figure.size() != 6 || figure[1].toInt() != numeroDocumenti) {
            state.SkipWithError("not every document was queued");
            return;
        }
        const double secondi = figure[2].toDouble();
        state.SetIterationTime(secondi);
        state.counters["doc_s"] = numeroDocumenti / secondi;
        state.counters["picco_MiB"] = figure[3].toDouble() / 1024.0;
        state.counters["prima_MiB"] = figure[4].toDouble() / 1024.0;
        state.counters["dopo_MiB"] = figure[5].toDouble() / 1024.0;   // the queued documents held
    }
}
BENCHMARK(BM_ImportazioneGrande)
    ->ArgNames({"documenti"})
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

static void BM_ImportazioneGrandeConsole(benchmark::State& state)
{
    const int numeroDocumenti = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ConsolePrincipale console;
        if (!console.ok || !mobjVelmora) {
            state.SkipWithError("the console does not start");
            return;
        }
        if (!console.Strumento("tMonitor")->isChecked())
            console.Clic("tMonitor");
        const QString file = console.dati.scrivi(QStringLiteral("arrivo.evl"), FileUnaPagina(numeroDocumenti));
        ConsolePrincipale::Scorri(200);
        SondaRidisegno sonda(*console.principale);
        sonda.Avvia();
        QElapsedTimer orologio;
        orologio.start();
        const enmEsitoImportazione esito = mobjVelmora->ImportaFileEvl(file);
        const double secondi = orologio.nsecsElapsed() / 1e9;
        QCoreApplication::processEvents();
        state.SetIterationTime(secondi);
        state.counters["attesa_max_ms"] = double(sonda.Ferma());
        state.counters["doc_s"] = numeroDocumenti / secondi;
        state.counters["ridisegni"] = double(sonda.Ridisegni());
        state.counters["fine_attesa_max_s"] = sonda.FineMassimo() / 1000.0;
        if (esito != vleiImportato || mobjVelmora->ListaDocumenti()->CountDocumenti() != numeroDocumenti)
            state.SkipWithError("not every document was queued");
        else if (sonda.Ridisegni() == 0)
            state.SkipWithError("the window never repainted");
    }
}
BENCHMARK(BM_ImportazioneGrandeConsole)
    ->ArgNames({"documenti"})
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The durable import while another process writes 2 GB to the same file system (the import starts once 1 GB of
// it is written), against the same import alone, by turns. Memory is the process's own peak, alike on both sides.
static void BM_ImportazioneDurevoleConScrittore(benchmark::State& state)
{
    QTemporaryDir cartella;
    const int numeroDocumenti = static_cast<int>(state.range(0));
    MotoreBench motore(cartella.path(), Scrittura::Atomica);
    const QString evl = cartella.filePath(QStringLiteral("arrivo.evl"));
    Scrivi(evl, FileEvl(numeroDocumenti));
    const QString carico = cartella.filePath(QStringLiteral("carico"));
    const auto importa = [&](bool conScrittore) -> std::optional<Consumo> {
        motore.Svuota();
        QProcess scrittore;
        if (conScrittore) {
            scrittore.start(QStringLiteral("dd"), {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + carico,
                                                   QStringLiteral("bs=1M"), QStringLiteral("count=2048"),
                                                   QStringLiteral("status=none")});
            if (!scrittore.waitForStarted())
                return std::nullopt;
            while (QFileInfo(carico).size() < (qint64(1) << 30) && scrittore.state() == QProcess::Running)
                QThread::msleep(5);
        }
        QElapsedTimer orologio;
        orologio.start();
        const double processore = ProcessoMisurato::Processore();
        const bool importato = ImportazioneEvl(motore).ImportaFileEvl(evl) == vleiImportato;
        Consumo consumo {orologio.nsecsElapsed() / 1e9, ProcessoMisurato::Processore() - processore, 0};
        if (conScrittore) {
            scrittore.waitForFinished(-1);
            QFile::remove(carico);
        }
        rusage uso {};
        ::getrusage(RUSAGE_SELF, &uso);
        consumo.mib = double(uso.ru_maxrss) / 1024.0;
        if (!importato || QDir(motore.FileDocumenti()).entryList(QDir::Files).size() != 3 * numeroDocumenti)
            return std::nullopt;
        return consumo;
    };
    Confronto::Coppie(
        state, [&] { return importa(true); }, [&] { return importa(false); }, numeroDocumenti, "documento");
}
BENCHMARK(BM_ImportazioneDurevoleConScrittore)
    ->ArgName("documenti")
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
