#include "components/webupdate/CalcolaCheckSum.h"
#include "components/webupdate/windows/frmNovendo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// Verifying a downloaded 200 MB package as the web update does it (its checksum and its SHA-256 from one
// read, the progress window shown and its bar moved, the events let run at each step) and sha256sum on the
// same file, by turns, in the same run; the figures are the medians of the rounds. The file lies on tmpfs and
// is read once before, so both read it from memory.
namespace {

constexpr int Giri = 7;
constexpr qint64 Dimensione = qint64(200) << 20;

double Mediana(std::vector<double> valori)
{
    std::sort(valori.begin(), valori.end());
    return valori[valori.size() / 2];
}

QString Prepara(const QString& cartella)
{
    const QString percorso = cartella + QStringLiteral("/Tmp_C01Formati.zip");
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    QByteArray blocco(1 << 20, '\0');
    quint32 seme = 12345;
    for (qint64 scritti = 0; scritti < Dimensione; scritti += blocco.size()) {
        for (char& c : blocco) {
            seme = seme * 1664525u + 1013904223u;
            c = char(seme >> 24);
        }
        f.write(blocco);
    }
    return percorso;
}

double Nostro(const QString& file, frmNovendo& finestra, QByteArray* impronta)
{
    QElapsedTimer tempo;
    tempo.start();
    const ControlloFile esito = CalcolaCheckSum(file, [&](int valore) {
        finestra.MostraAvanzamentoDownload(1000, valore);
        QCoreApplication::processEvents();
    });
    const double secondi = tempo.nsecsElapsed() / 1e9;
    *impronta = esito.Sha256;
    return secondi;
}

double Sha256sum(const QString& file, QByteArray* impronta)
{
    QProcess processo;
    QElapsedTimer tempo;
    tempo.start();
    processo.start(QStringLiteral("sha256sum"), {file});
    processo.waitForFinished(-1);
    const double secondi = tempo.nsecsElapsed() / 1e9;
    *impronta = processo.readAllStandardOutput().left(64);
    return secondi;
}

void BM_UpdateVerify200MB(benchmark::State& state)
{
    QTemporaryDir memoria(QStringLiteral("/dev/shm/velmora-bench-XXXXXX"));
    const QString file = Prepara(memoria.isValid() ? memoria.path() : QDir::tempPath());
    frmNovendo finestra(QStringLiteral("Velmora 5"));
    finestra.show();
    QCoreApplication::processEvents();
    std::vector<double> nostri, sha256sum;
    QByteArray nostra, loro;
    Sha256sum(file, &loro);
    for (auto _ : state) {
        for (int giro = 0; giro < Giri; ++giro) {
            if (giro % 2 == 0) {
                nostri.push_back(Nostro(file, finestra, &nostra));
                sha256sum.push_back(Sha256sum(file, &loro));
            } else {
                sha256sum.push_back(Sha256sum(file, &loro));
                nostri.push_back(Nostro(file, finestra, &nostra));
            }
        }
    }
    QFile::remove(file);
    if (nostra.isEmpty() || nostra != loro || finestra.prgbarDownload->value() != 1000) {
        state.SkipWithError("the two digests differ, or the bar did not reach its end");
        return;
    }
    const double n = Mediana(nostri);
    const double s = Mediana(sha256sum);
    state.counters["nostro_s"] = n;
    state.counters["sha256sum_s"] = s;
    state.counters["nostro_MB_al_s"] = 200.0 / n;
    state.counters["sha256sum_MB_al_s"] = 200.0 / s;
    state.counters["rapporto"] = n / s;
}

} // namespace

BENCHMARK(BM_UpdateVerify200MB)->Iterations(1)->Unit(benchmark::kSecond);
