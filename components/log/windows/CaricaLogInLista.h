#pragma once

#include <QString>

class FinestraLog;

// Loads the last records of a log file into a log window's list: at most intNumeroRigheLog records that pass
// the filter (all of them when blnTutti), in file order, the newest selected. A missing file or one that
// cannot be opened leaves the list alone; an empty file gets its header. Lines that are not records are
// skipped; the file itself is never changed otherwise.
void CaricaLogInLista(const QString& strFileLog, const QString& strNomeApplicazione, FinestraLog& finestra,
                      bool blnTutti);
