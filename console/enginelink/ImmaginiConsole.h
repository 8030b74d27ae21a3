#pragma once

#include <QImage>

// The console's pictures, drawn at run time by their resource numbers: the engine's state in the status band
// (201 busy, 202 free, 203 paused; 10 by 14) and the gauges (16 by 14): 30000 + level for the processor,
// 30100 + level for physical memory, 30200 + level for paged memory, levels 0 to 11.
namespace ImmaginiConsole {

QImage Immagine(int risorsa);

// The gauge level of a percentage: 0 below 1, 11 from 100, else 1 + p / 10 rounded half to even.
int Livello(qint32 percentuale);

} // namespace ImmaginiConsole
