#pragma once

#include <QString>

// What the whole editor shares: its folders, the customer codes of this start and the titles of its boxes.
namespace Pagistra::Comuni {

// The boxes' title and the start-up questions' title.
inline QString TitoloMessaggi() { return QStringLiteral("Pagistra 5"); }
inline QString TitoloProgramma() { return QStringLiteral("Pagistra"); }

// The editor's own engine works in "Pagistra" below the data folder, so that its queues, work files, PDFs and
// folder lock never meet the console's; the formats it edits are the data folder's "Formati.mdb".
QString CartellaLavoro();
QString CartellaFormati();
QString DatabaseFormati();

// The customer codes chosen at this start: ";"-separated, empty for every code.
extern QString strSigleClienti;

} // namespace Pagistra::Comuni
