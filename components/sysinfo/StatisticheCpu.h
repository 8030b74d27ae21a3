#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// Processor time counters from the kernel's stat text, in clock ticks summed over every processor.
struct StatisticheCpu {
    qint64 Inattivo = 0;  // idle and waiting for I/O
    qint64 Totale = 0;
    int NumeroCpu = 0;    // "cpuN" lines

    // nullopt when the text has no valid aggregate "cpu" line.
    static std::optional<StatisticheCpu> DaStat(const QByteArray& testo);
    static std::optional<StatisticheCpu> Leggi(const QString& percorso);
};
