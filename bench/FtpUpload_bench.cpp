/*
 * Times FTP uploads of a prepared file set to two in-process servers and one pyftpdlib peer, then
 * publishes medians, rates and a speed ratio as counters. The file set is built once, and each
 * timed run logs in with a fresh session, sends every file in turn and leaves the server root to
 * be emptied before the next run. Wall and CPU figures collect in parallel vectors, one entry a
 * round. A shared success flag ends the rounds at a failed login or upload, and no counters are
 * then published.
 */
#include "platform/ftp/ServerFtp.h"
#include "platform/ftp/SessioneFtp.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

// One client (one kept libcurl connection) uploads to our server and to pyftpdlib, alternately, over
// loopback; the figures are the medians of the rounds. Roots on tmpfs unless a run says "disco". Beside the
// wall times, the CPU time of client and server together ("_cpu_s"), which a loaded machine disturbs less.
// The client's own CPU time ("_cliente_cpu_s") is part of both sides' figures.
namespace {

const QString Utente = QStringLiteral("bench");
const QString Segreta = QStringLiteral("bench-segreta");
// Odd, so the median is a round that was really measured.
constexpr int Giri = 5;

// Needs at least one value. It sorts its own copy, so the caller's vector keeps round order; five
// values give index 2, three give index 1.
double Mediana(std::vector<double> valori)
{
    std::sort(valori.begin(), valori.end());
    return valori[valori.size() / 2];
}

struct Carico {
    std::vector<QString> file;
    qint64 byte = 0;
};

// Either one file of 100 MiB, where data transfer dominates, or 1,000 small ones, where the cost
// of each file does.
Carico Prepara(const QString& cartella, bool grande)
{
    Carico carico;
    if (grande) {
        const QString percorso = cartella + QStringLiteral("/grande.bin");
        QFile f(percorso);
        f.open(QIODevice::WriteOnly);
        const QByteArray blocco(1024 * 1024, 'g');
        for (int i = 0; i < 100; ++i)
            f.write(blocco);
        carico.file.push_back(percorso);
        carico.byte = 100LL * 1024 * 1024;
        return carico;
    }
    QByteArray evl = "[INIZIODOCUMENTO]\r\n[FormatoDocumento]=1\r\n";
    // Whole lines are added until 2048 is reached: 41 bytes of header and 38 lines of 53 make 2055
    // bytes a file.
    while (evl.size() < 2048)
        evl += "riga di documento del fax con il testo della pagina\r\n";
    for (int i = 0; i < 1000; ++i) {
        const QString percorso = cartella + QStringLiteral("/d%1.evl").arg(i, 4, 10, QLatin1Char('0'));
        QFile f(percorso);
        f.open(QIODevice::WriteOnly);
        f.write(evl);
        carico.file.push_back(percorso);
        carico.byte += evl.size();
    }
    return carico;
}

double Secondi(const timeval& utente, const timeval& sistema)
{
    // Microseconds are summed before dividing, so no carry is needed: 1 s 600000 us and 0 s 700000
    // us give 2.3.
    return static_cast<double>(utente.tv_sec + sistema.tv_sec) + static_cast<double>(utente.tv_usec + sistema.tv_usec) / 1e6;
}

// CPU seconds of the client (this thread) and of client and server together: this process (the client and
// our servers on their threads) and the process pid, when given.
struct Cpu {
    double cliente = 0;
    double tutto = 0;
};

Cpu TempoCpu(qint64 pid)
{
    Cpu cpu;
    rusage uso {};
    ::getrusage(RUSAGE_THREAD, &uso);
    cpu.cliente = Secondi(uso.ru_utime, uso.ru_stime);
    ::getrusage(RUSAGE_SELF, &uso);
    cpu.tutto = Secondi(uso.ru_utime, uso.ru_stime);
    // With no pid the server runs on threads of this process, which RUSAGE_SELF has already
    // counted.
    if (pid <= 0)
        return cpu;
    const QString cartella = QStringLiteral("/proc/%1/task").arg(pid);
    // The first schedstat field is a thread's time on the CPU in nanoseconds. A thread that ends
    // between the listing and the open adds nothing.
    for (const QString& thread : QDir(cartella).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(cartella + u'/' + thread + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            cpu.tutto += stat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return cpu;
}

// Seconds for one run: log in, upload every file, log out; *cpu the CPU seconds over the same part (the
// server pid's beside ours).
double Carica(const QString& host, const Carico& carico, bool* ok, Cpu* cpu, qint64 pidServer = 0)
{
    SessioneFtp sessione;
    sessione.setTimeout(30000);
    // A failure only ever clears the flag, so a later good run cannot hide it; the CPU figures
    // then stay as they were.
    if (!sessione.Login(host, Utente, Segreta)) {
        *ok = false;
        return 0;
    }
    // Sampled after the login and again before the logout, so neither is in the figures. Both
    // samples lie outside the wall clock, which keeps the reading of /proc out of it.
    const Cpu prima = TempoCpu(pidServer);
    QElapsedTimer tempo;
    tempo.start();
    for (const QString& file : carico.file) {
        if (!sessione.Carica(file, QFileInfo(file).fileName())) {
            *ok = false;
            return 0;
        }
    }
    const double secondi = tempo.nsecsElapsed() / 1e9;
    const Cpu dopo = TempoCpu(pidServer);
    cpu->cliente = dopo.cliente - prima.cliente;
    cpu->tutto = dopo.tutto - prima.tutto;
    sessione.Logout();
    return secondi;
}

// Runs after the timing, so deletion is not measured and the next run creates its files anew.
void Svuota(const QString& cartella)
{
    for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(cartella + u'/' + nome);
}

struct Nostro {
    explicit Nostro(const QString& base)
    {
        QDir(base).mkpath(QStringLiteral("root"));
        QDir(base).mkpath(QStringLiteral("log"));
        root = base + QStringLiteral("/root");
        server.setCredenziali(Utente, Segreta);
        server.setCartellaLog(base + QStringLiteral("/log"));
        QString errore;
        // Port 0 lets the system pick a free port, which Host() then reads back.
        server.Avvia(root, 0, QStringLiteral("127.0.0.1"), 60000, &errore);
    }
    QString Host() const { return QStringLiteral("127.0.0.1:") + QString::number(server.PortaInAscolto()); }
    QString root;
    ServerFtp server;
};

void Misura(benchmark::State& state, bool grande)
{
    // Both folders are declared before the servers, so they are removed only after the servers are
    // destroyed.
    QTemporaryDir memoria(QStringLiteral("/dev/shm/velmora-bench-XXXXXX"));
    QTemporaryDir disco(QDir::currentPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    QDir(memoria.path()).mkpath(QStringLiteral("sorgente"));
    QDir(memoria.path()).mkpath(QStringLiteral("py"));
    // The sources stay in memory for the disk runs too, so only the receiving side touches the
    // disk.
    const Carico carico = Prepara(memoria.path() + QStringLiteral("/sorgente"), grande);
    Nostro nostro(memoria.path() + QStringLiteral("/nostro"));
    Nostro suDisco(disco.path());
    const QString rootPy = memoria.path() + QStringLiteral("/py");
    PeerPyftpdlib py(rootPy, Utente, Segreta);
    if (py.Porta() == 0 || nostro.server.PortaInAscolto() == 0) {
        state.SkipWithError("a server did not start");
        return;
    }
    std::vector<double> tempiNostri, tempiPy, tempiDisco, cpuNostri, cpuPy, cpuClienteNostri, cpuClientePy;
    bool ok = true;
    Cpu cpu;
    for (auto _ : state) {
        for (int giro = 0; giro < Giri && ok; ++giro) {
            // alternate which server goes first
            auto nostroGiro = [&] {
                tempiNostri.push_back(Carica(nostro.Host(), carico, &ok, &cpu));
                cpuNostri.push_back(cpu.tutto);
                cpuClienteNostri.push_back(cpu.cliente);
                Svuota(nostro.root);
            };
            auto pyGiro = [&] {
                tempiPy.push_back(Carica(py.Host(), carico, &ok, &cpu, py.Pid()));
                cpuPy.push_back(cpu.tutto);
                cpuClientePy.push_back(cpu.cliente);
                Svuota(rootPy);
            };
            // Rounds 0, 2 and 4 start with our server, 1 and 3 with pyftpdlib, so neither always
            // gains from going second.
            if (giro % 2 == 0) {
                nostroGiro();
                pyGiro();
            } else {
                pyGiro();
                nostroGiro();
            }
            // Three disk rounds are enough for a median; their CPU figures are not kept.
            if (giro < 3) {
                tempiDisco.push_back(Carica(suDisco.Host(), carico, &ok, &cpu));
                Svuota(suDisco.root);
            }
        }
    }
    if (!ok) {
        state.SkipWithError("an upload failed");
        return;
    }
    const double nostri = Mediana(tempiNostri);
    const double pyftpdlib = Mediana(tempiPy);
    const double suDiscoMediana = Mediana(tempiDisco);
    const double n = static_cast<double>(carico.file.size());
    const double mb = static_cast<double>(carico.byte) / (1024.0 * 1024.0);
    state.counters["nostro_s"] = nostri;
    state.counters["pyftpdlib_s"] = pyftpdlib;
    state.counters["nostro_disco_s"] = suDiscoMediana;
    state.counters["nostro_file_al_s"] = n / nostri;
    state.counters["pyftpdlib_file_al_s"] = n / pyftpdlib;
    state.counters["nostro_disco_file_al_s"] = n / suDiscoMediana;
    state.counters["nostro_MB_al_s"] = mb / nostri;
    state.counters["pyftpdlib_MB_al_s"] = mb / pyftpdlib;
    state.counters["nostro_disco_MB_al_s"] = mb / suDiscoMediana;
    // Above 1 our server is faster: 3 s against 2 s gives 1.5.
    state.counters["rapporto"] = pyftpdlib / nostri;
    state.counters["nostro_cpu_s"] = Mediana(cpuNostri);
    state.counters["pyftpdlib_cpu_s"] = Mediana(cpuPy);
    state.counters["nostro_cliente_cpu_s"] = Mediana(cpuClienteNostri);
    state.counters["pyftpdlib_cliente_cpu_s"] = Mediana(cpuClientePy);
}

void BM_FtpUploadMilleFile(benchmark::State& state)
{
    Misura(state, false);
}

void BM_FtpUpload100MB(benchmark::State& state)
{
    Misura(state, true);
}

} // namespace

// One iteration, because the rounds are repeated inside it. The benchmark's own time also covers
// the clean-up and disk runs, so the counters are the figures to read.
BENCHMARK(BM_FtpUploadMilleFile)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FtpUpload100MB)->Iterations(1)->Unit(benchmark::kSecond);
