#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What one whole process took: wall time, processor time (user and system, of the process and of the children
// it waited for) and its peak resident memory (the largest of the process and those children).
struct Consumo {
    double secondi = 0;
    double processore = 0;
    double mib = 0;
};

namespace ProcessoMisurato {

// Runs the program (comando[0], looked up in PATH) with its arguments to the end under velmora_misura, its output
// thrown away and its errors shown; nothing when it cannot start or does not end with 0.
std::optional<Consumo> Esegui(const QStringList& comando);

// The same for a shell command line (/bin/sh -c), pipelines included: a pipeline's memory is its largest process.
std::optional<Consumo> EseguiShell(const QString& riga);

// The 1-minute load average of the machine, to report beside figures taken on a shared machine.
double Carico();

// The processor time of this process so far (every thread, user and system), in seconds.
double Processore();

// The floor of a reload: the files of the folder named opened, read whole and closed, in this process.
Consumo LetturaNuda(const QString& cartella, const QStringList& nomi);

} // namespace ProcessoMisurato
