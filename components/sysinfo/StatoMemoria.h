#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// Memory status in bytes, read from the kernel's meminfo text. Physical is RAM, the page file is swap, and
// virtual memory is the commit limit with what is not yet committed as available.
struct StatoMemoria {
    qint64 FisicaTotale = 0;
    qint64 FisicaDisponibile = 0;
    qint64 PaginataTotale = 0;
    qint64 PaginataDisponibile = 0;
    qint64 VirtualeTotale = 0;
    qint64 VirtualeDisponibile = 0;

    // nullopt when the text has no usable "MemTotal".
    static std::optional<StatoMemoria> DaMeminfo(const QByteArray& testo);
    static std::optional<StatoMemoria> Leggi(const QString& percorso);
};
