/*
 * Parses the kernel's stat text line by line: the aggregate "cpu" line supplies the times and the
 * numbered lines are only counted. Leggi merely reads the file and hands its text to DaStat; an
 * unreadable file and an invalid text both end as nullopt.
 */
#include "components/sysinfo/StatisticheCpu.h"

#include <QFile>
#include <QList>

namespace {

// user nice system idle iowait irq softirq steal; guest time is already inside user and nice.
constexpr int campiTotale = 8;
// Positions count from 0 after the line's name.
constexpr int campoInattivo = 3;
constexpr int campoAttesaIO = 4;

bool rigaCpuSingola(const QByteArray& nome)
{
    if (nome.size() <= 3 || !nome.startsWith("cpu"))
        return false;
    for (qsizetype i = 3; i < nome.size(); ++i)
        if (nome[i] < '0' || nome[i] > '9')
            return false;
    return true;
}

} // namespace

std::optional<StatisticheCpu> StatisticheCpu::DaStat(const QByteArray& testo)
{
    std::optional<StatisticheCpu> risultato;
    int cpu = 0;
    for (const QByteArray& riga : testo.split('\n')) {
        const QList<QByteArray> parti = riga.simplified().split(' ');
        if (rigaCpuSingola(parti[0])) {
            ++cpu;
            continue;
        }
        // Only the first aggregate line is used.
        if (parti[0] != "cpu" || risultato)
            continue;
        // At least the name and four counters, up to idle; later columns may be absent and then
        // add nothing.
        if (parti.size() < 1 + campoInattivo + 1)
            return std::nullopt;
        StatisticheCpu letta;
        for (int campo = 0; campo < campiTotale && campo + 1 < parti.size(); ++campo) {
            bool ok = false;
            const qint64 valore = parti[campo + 1].toLongLong(&ok);
            if (!ok || valore < 0)
                return std::nullopt;
            letta.Totale += valore;
            if (campo == campoInattivo || campo == campoAttesaIO)
                letta.Inattivo += valore;
        }
        risultato = letta;
    }
    if (risultato)
        risultato->NumeroCpu = cpu > 0 ? cpu : 1;
    return risultato;
}

std::optional<StatisticheCpu> StatisticheCpu::Leggi(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DaStat(file.readAll());
}
