#pragma once

#include <QString>
#include <optional>

// The host of a printer on the network, from its port name: the host of a device URI of a network scheme
// (ipp, ipps, http, https, socket, lpd, smb) and the URI's port (0 when it names none).
struct PortaDiRete {
    QString host;
    quint16 porta = 0;

    static std::optional<PortaDiRete> DaPortName(const QString& PortName);
};
