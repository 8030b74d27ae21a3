/*
 * Turns the kernel's meminfo text into byte counts. The text is first split into a table from name
 * to bytes, then the figures are picked from that table by name. A name the table lacks counts as
 * 0, except MemTotal, without which there is no result.
 */
#include "components/sysinfo/StatoMemoria.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <algorithm>
#include <limits>

namespace {

// "Name:   12345 kB" lines as byte counts; malformed lines are left out.
QHash<QByteArray, qint64> voci(const QByteArray& testo)
{
    QHash<QByteArray, qint64> risultato;
    for (const QByteArray& riga : testo.split('\n')) {
        // Rejects both a line without a colon (-1) and one with an empty name (0).
        const qsizetype duepunti = riga.indexOf(':');
        if (duepunti <= 0)
            continue;
        // Collapsing the padding first puts the number at index 0 and the unit at index 1: "
        // 12345 kB" becomes "12345", "kB".
        const QList<QByteArray> parti = riga.mid(duepunti + 1).simplified().split(' ');
        bool ok = false;
        const qint64 valore = parti.value(0).toLongLong(&ok);
        if (!ok || valore < 0)
            continue;
        qint64 moltiplicatore = 1;
        if (parti.size() > 1) {
            if (parti[1] != "kB")
                continue;
            moltiplicatore = 1024;
        }
        // Checked before multiplying, so the product cannot overflow: with kB the largest value
        // kept is 9007199254740991.
        if (valore > std::numeric_limits<qint64>::max() / moltiplicatore)
            continue;
        // A repeated name keeps its last value.
        risultato.insert(riga.left(duepunti).trimmed(), valore * moltiplicatore);
    }
    return risultato;
}

} // namespace

std::optional<StatoMemoria> StatoMemoria::DaMeminfo(const QByteArray& testo)
{
    const QHash<QByteArray, qint64> v = voci(testo);
    if (!v.contains("MemTotal"))
        return std::nullopt;
    StatoMemoria stato;
    stato.FisicaTotale = v.value("MemTotal");
    // Kernels before 3.14 have no MemAvailable: free memory and caches stand for it.
    stato.FisicaDisponibile = v.contains("MemAvailable")
                                  ? v.value("MemAvailable")
                                  : v.value("MemFree") + v.value("Buffers") + v.value("Cached");
    stato.PaginataTotale = v.value("SwapTotal");
    stato.PaginataDisponibile = v.value("SwapFree");
    stato.VirtualeTotale = v.value("CommitLimit");
    // Overcommitted systems commit more than the limit: nothing is available then.
    stato.VirtualeDisponibile = std::max<qint64>(0, stato.VirtualeTotale - v.value("Committed_AS"));
    return stato;
}

std::optional<StatoMemoria> StatoMemoria::Leggi(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DaMeminfo(file.readAll());
}
