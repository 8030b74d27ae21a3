#include "components/sysinfo/clsCPUUsage.h"

#include "components/sysinfo/StatisticheCpu.h"

#include <algorithm>
#include <cmath>

clsCPUUsage::clsCPUUsage(QString fileStat) : m_fileStat(std::move(fileStat)) {}

void clsCPUUsage::Initialize()
{
    const std::optional<StatisticheCpu> letta = StatisticheCpu::Leggi(m_fileStat);
    if (!letta)
        return;
    m_inattivoPrecedente = letta->Inattivo;
    m_totalePrecedente = letta->Totale;
}

qint32 clsCPUUsage::Query()
{
    const std::optional<StatisticheCpu> letta = StatisticheCpu::Leggi(m_fileStat);
    if (!letta)
        return -1;
    const int cpu = letta->NumeroCpu;
    const double inattivo = double(letta->Inattivo - m_inattivoPrecedente);
    // Wall-clock time of the interval: the counters advance on every processor at once.
    const double tempo = double(letta->Totale - m_totalePrecedente) / cpu;
    m_numeroCpu = cpu;
    m_inattivoPrecedente = letta->Inattivo;
    m_totalePrecedente = letta->Totale;
    // No time has passed: there is nothing new to measure.
    if (tempo <= 0)
        return m_ultimoUso;
    const double rapporto = std::nearbyint(inattivo / tempo * 10000.0) / 10000.0;
    const double uso = std::floor(100.0 - rapporto * 100.0 / cpu + 0.5);
    // Some kernels let the I/O wait counter step back; the share stays a percentage.
    m_ultimoUso = qint32(std::clamp(uso, 0.0, 100.0));
    return m_ultimoUso;
}
