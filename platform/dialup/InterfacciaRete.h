#pragma once

#include <QString>

// What the kernel says of one network interface: whether it is up, and its IPv4 address.
struct InterfacciaRete {
    bool Attiva = false;
    QString IndirizzoIPv4;       // dotted quad, "" when none
    QString IndirizzoRemoto;     // the peer of a point-to-point link, "" when none

    static InterfacciaRete Leggi(const QString& nome);
};
