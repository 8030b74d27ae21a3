#pragma once

#include <QString>

// Where the installation archive lies: below the folder from which the system was installed, as the
// machine's set-up key records it.
namespace RicercaArchivio {

constexpr auto NomeArchivio = "Immagini Documenti.zip";

// The value "Velmora Installation Sources" of the machine's set-up key, read only; "" when the key or the
// value is missing or cannot be read.
QString LeggiPercorsoInstallazione();

// The folder "Immagini Documenti" holding the archive, below sorgente or, failing that, below its parent;
// "" when neither holds it.
QString Cerca(QString sorgente);

} // namespace RicercaArchivio
