#pragma once

#include <QString>

class QTableView;

// How a load of a document's log went: the events shown, and the line at which the reading stopped (counted
// from 1, the header being line 1; 0 when the file was read to its end).
struct EsitoLogStorico {
    bool letto = false;   // false: the file could not be read
    qint32 mostrati = 0;
    qint32 rigaIllegibile = 0;
};

// The list of a history window's log, with its events' model: the columns "Data ed ora" and "Descrizione",
// read-only, in "Courier".
void PreparaListaLog(QTableView& LstVwLog);

// CaricaFileLog: the list emptied, then filled with the last intNumeroRigheLog events of the log file (every
// event when it is not above 0), oldest first, the newest selected. The header line is skipped; the reading
// stops at a line that is not an event, and the events before it are the ones shown.
EsitoLogStorico CaricaFileLog(const QString& strFileLog, qint16 intNumeroRigheLog, QTableView& LstVwLog);

// Empties the list.
void SvuotaListaLog(QTableView& LstVwLog);
