#pragma once

#include <QString>
#include <QStringList>

// The serial devices where modems are looked for, in order; a modem's port number is its place in the list,
// from 1. A setting of the layer: by default every ttyS with a UART, then ttyUSB and ttyACM.
namespace CandidatiSeriali {

void Imposta(const QStringList& dispositivi);   // empty: the default
QStringList Elenco();
// The device of a port number; empty when there is none.
QString Dispositivo(int porta);

} // namespace CandidatiSeriali
