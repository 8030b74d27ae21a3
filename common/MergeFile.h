#pragma once

#include <QString>

// How an append of one text file to another ended.
enum class EsitoMergeFile {
    Unito,           // every line of the origin was appended
    OrigineAssente,  // the origin does not exist: the destination is untouched
    Errore,          // a file could not be opened, read or written: the destination is as it was
};

// Appends the lines of origine (each ended by CR or CR LF, the last one maybe by nothing) to destinazione,
// created when missing, each followed by CR LF. On a failure the destination is cut back to its former length,
// and the caller logs MessaggioErroreMergeFile.
EsitoMergeFile MergeFile(const QString& origine, const QString& destinazione);

// The error line both callers log.
QString MessaggioErroreMergeFile(const QString& destinazione);
