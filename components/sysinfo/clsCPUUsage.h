#pragma once

#include <QString>
#include <QtGlobal>

// Processor usage between two samples of the kernel's processor time counters.
class clsCPUUsage {
public:
    explicit clsCPUUsage(QString fileStat = QStringLiteral("/proc/stat"));

    void Initialize();
    // Percent of processor time not idle since the previous sample; -1 when the counters cannot be read.
    qint32 Query();
    int NumberProcessors() const { return m_numeroCpu; }
    void Terminate() {}

private:
    QString m_fileStat;
    qint64 m_inattivoPrecedente = 0;
    qint64 m_totalePrecedente = 0;
    int m_numeroCpu = 0;
    qint32 m_ultimoUso = 0;
};
