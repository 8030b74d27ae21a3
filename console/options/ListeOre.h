#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class QListWidget;

// The tick-box lists of the schedules, one bit per entry: the hours of a day (hour h from 1 to 23 bit h-1,
// hour 0 bit 23), the five-minute marks of an hour (minute m bit m/5) and the weekdays (Monday bit 0).
namespace ListeOre {

enum class Tipo { RiavvioWindows, CedolinoPeriodico, InvioEmail, FrazioniInvioEmail, GiorniWebUpdate };

struct Voce {
    QString testo;
    qint32 valore;
};

std::vector<Voce> Voci(Tipo tipo);

// Appends the entries, each ticked when its bit is set in valore; an hour or minute list then makes its first
// entry current.
void Carica(QListWidget* lista, Tipo tipo, qint32 valore);
// The OR of the ticked entries' values.
qint32 Valore(const QListWidget* lista);
// campo rebuilt from all ticks at every tick change.
void Lega(QListWidget* lista, qint32* campo);

} // namespace ListeOre
