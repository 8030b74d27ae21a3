#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class ObjLogs;

// The start's check of the stored document files. What cannot be a complete queued document (a file of
// "FileDocumenti" that is not a header, a header without both bodies, a body without a header) is logged one
// by one and moved into the document list's quarantine folder; nothing is deleted. Names compare regardless of
// case.
namespace ControlloFileDocumenti {

// The headers left to reload, sorted by file name; with rimasti, the number of files left in "FileDocumenti"
// (the headers and what could not be moved).
QStringList Controlla(const QString& strPercorsoApplicazione, ObjLogs* log, qsizetype* rimasti = nullptr);

// The documents whose log file is in the documents' log folder ("Logs" below "FileDocumenti"): the names of its
// ".txt" files without that ending.
QSet<QString> LogPresenti(const QString& strPercorsoApplicazione);

} // namespace ControlloFileDocumenti
