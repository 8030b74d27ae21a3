#pragma once

#include <QString>
#include <QtGlobal>

// The link's connection states, as the dial-up component numbers them.
namespace StatoPpp {
constexpr qint32 ConnectDevice = 2;       // pppd started, the connect script dials
constexpr qint32 DeviceConnected = 3;     // the serial connection is up
constexpr qint32 AllDevicesConnected = 4; // the PPP channel is attached to its interface
constexpr qint32 Authenticated = 14;      // we authenticated to the peer
constexpr qint32 Connected = 8192;        // the interface is up with an IPv4 address
constexpr qint32 Disconnected = 8193;     // pppd has ended
} // namespace StatoPpp

// Error codes of the layer: 6 and 120 as the dial-up component knows them, 700 + pppd's exit status.
namespace ErrorePpp {
constexpr qint32 CollegamentoPerso = 6;      // the link of the handle is gone
constexpr qint32 NonSupportato = 120;        // pppd cannot be started
constexpr qint32 BaseUscita = 700;
} // namespace ErrorePpp

// The state that a pppd log line shows, or 0 when the line shows no step of the dial.
qint32 StatoDaRigaLog(const QString& riga);

// The layer's code for pppd's exit status.
qint32 CodiceDaUscita(int stato);

// The English text of a layer code: 6 and 120, the pppd exit codes, "Unexpected Error" below 600 and the text of
// a failed look-up from 600 up.
QString TestoErrore(qint32 codice);
