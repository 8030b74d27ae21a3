/*
 * Measures what a child process or this process costs in time and memory. Esegui hands the command
 * to the velmora_misura program beside the running executable and parses three numbers from its
 * standard output; EseguiShell goes through it too. LetturaNuda works in this process instead, as
 * the difference between two Processore readings.
 */
#include "bench/ProcessoMisurato.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>

std::optional<Consumo> ProcessoMisurato::Esegui(const QStringList& comando)
{
    if (comando.isEmpty())
        return std::nullopt;
    QProcess misura;
    misura.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    misura.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora_misura"), comando);
    if (!misura.waitForFinished(-1) || misura.exitStatus() != QProcess::NormalExit || misura.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> campi = misura.readAllStandardOutput().trimmed().split(' ');
    if (campi.size() != 3)
        return std::nullopt;
    // The third number is divided by 1024 to give MiB, so 2048 becomes 2.
    return Consumo {campi[0].toDouble(), campi[1].toDouble(), campi[2].toDouble() / 1024.0};
}

std::optional<Consumo> ProcessoMisurato::EseguiShell(const QString& riga)
{
    return Esegui({QStringLiteral("/bin/sh"), QStringLiteral("-c"), riga});
}

double ProcessoMisurato::Carico()
{
    double carico[1] = {0};
    // getloadavg returns how many samples it filled in; -1 stands for failure, since no real load
    // is negative.
    return getloadavg(carico, 1) == 1 ? carico[0] : -1;
}

double ProcessoMisurato::Processore()
{
    rusage uso {};
    ::getrusage(RUSAGE_SELF, &uso);
    const auto secondi = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secondi(uso.ru_utime) + secondi(uso.ru_stime);
}

Consumo ProcessoMisurato::LetturaNuda(const QString& cartella, const QStringList& nomi)
{
    QElapsedTimer orologio;
    orologio.start();
    const double processore = Processore();
    qsizetype byte = 0;
    for (const QString& nome : nomi) {
        QFile f(cartella + QLatin1Char('/') + nome);
        if (f.open(QIODevice::ReadOnly))
            byte += f.readAll().size();
    }
    // Keeps the compiler from treating the byte total as unused.
    benchmark::DoNotOptimize(byte);
    return Consumo {orologio.nsecsElapsed() / 1e9, Processore() - processore, 0};
}
