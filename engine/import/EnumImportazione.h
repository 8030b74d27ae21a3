#pragma once

#include <QtGlobal>

// What ImportaFileEvl did with a file, so that its caller deletes only what was taken in.
enum enmEsitoImportazione {
    vleiImportato = 0,        // every document was queued (or, a command, applied)
    vleiServerOccupato = 1,   // refused: the engine was busy; nothing changed, try again later
    vleiNessunDocumento = 2,  // the file holds no document block (an LF-only file reads as one line)
    vleiFallito = 3,          // missing file, or a failed read: the documents queued before the failure stay
    vleiParziale = 4,         // read to its end, but not every document was queued: some were refused, or the
                              // file ends inside a block (it was cut); the documents taken are queued
};

// The documents of one imported file, by what became of them.
struct ConteggioImportazione {
    qint64 accodati = 0;      // queued
    qint64 rifiutati = 0;     // not valid, of no known type, without body, or refused by the document list
    qint64 giaPresenti = 0;   // already listed under their id: queued by an earlier import
    qint64 comandi = 0;       // command documents read and applied
    bool troncato = false;    // the file ends inside its last block
};
