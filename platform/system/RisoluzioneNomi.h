#pragma once

#include <QString>
#include <memory>

// Host name resolution. The system's resolver serves by default; a test puts one of its own in its place, so
// that no name it makes up reaches a DNS server.
class RisoluzioneNomi {
public:
    virtual ~RisoluzioneNomi() = default;

    // The host's first IPv4 address (getaddrinfo), dotted; "" when the name does not resolve.
    virtual QString PrimoIndirizzoIPv4(const QString& host) const;

    static std::shared_ptr<const RisoluzioneNomi> DiSistema();
};
