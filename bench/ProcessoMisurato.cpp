#include "bench/ProcessoMisurato.h"

#include <QCoreApplication>
#include <QProcess>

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
    return Consumo {campi[0].toDouble(), campi[1].toDouble(), campi[2].toDouble() / 1024.0};
}

std::optional<Consumo> ProcessoMisurato::EseguiShell(const QString& riga)
{
    return Esegui({QStringLiteral("/bin/sh"), QStringLiteral("-c"), riga});
}

double ProcessoMisurato::Carico()
{
    double carico[1] = {0};
    return getloadavg(carico, 1) == 1 ? carico[0] : -1;
}
