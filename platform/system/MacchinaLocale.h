#pragma once

#include <QString>

// The local machine's name and address, for the FTP server's defaults.
namespace MacchinaLocale {

// The host name.
QString GetLocalName();
// The first IPv4 address of an interface that is up and not the loopback, dotted; "" when there is none.
QString GetLocalAddress();

} // namespace MacchinaLocale
