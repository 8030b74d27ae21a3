#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The timing of the periodic restart and of the scheduled web update.
namespace OrarioRiavvio {

// The bit of a whole hour in IntervalloRivvioWindows: hour h from 1 to 23 is bit h-1, midnight bit 23.
qint32 BitOra(int ora);

// The first chosen hour of adesso's day that is not before UltimaOraRiavvio; when none is left that day, the
// first chosen hour of the next day. Invalid when no hour is chosen.
QDateTime CalcolaOraRiavvioWindows(const QDateTime& UltimaOraRiavvio, const QDateTime& adesso, qint32 ore);

// The scheduled web update is due: a customer code, today's weekday bit (Monday 1 ... Sunday 64) in giorni,
// not yet due today, and the time "hh.nn" not before ora. When due, dtmUltimoWebUpdate becomes today.
bool CalcolaInizioWebUpdate(const QDateTime& adesso, qint32 giorni, const QString& ora, const QString& siglaCliente,
                            QDate& dtmUltimoWebUpdate);

} // namespace OrarioRiavvio
