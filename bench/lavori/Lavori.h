#pragma once

#include <QString>
#include <QStringList>

// Work measured as processes of their own, start-up included, beside the outside programs the benchmarks compare
// it with. Each job returns its process's exit code (0 when the work was done). velmora_lavori runs the engine's
// jobs in a Qt application, velmora_lavori_pdf the PDF job in a GUI one without widgets, velmora_lavori_fax the
// fax layer's without Qt (PreparazioneFax.h).
namespace Lavori {

// velmora_lavori pagine-fax PAGES FOLDER BACKGROUND: the pages of a fax document, whose text files Pag_NNN.txt
// are in FOLDER, made into G3 page images there by the engine's page road, on a format over that background.
int PagineFax(const QStringList& argomenti);
// velmora_lavori_pdf prepara FOLDER PAGES BACKGROUND: an engine's folder holding one e-mail document of that
// many pages of the bench text, imported as the import stores it, on a format over the background's file.
int PreparaPdf(const QStringList& argomenti);
// velmora_lavori_pdf pdf FOLDER BACKGROUND: that document loaded from its stored header and made into its PDF by
// the engine's PDF job, as the e-mail turn hands it over.
int Pdf(const QStringList& argomenti);

// The command line that runs a job: the program beside the benchmarks' own, the job's name and its arguments.
QStringList Comando(const QString& programma, const QString& nome, const QStringList& argomenti);

} // namespace Lavori
