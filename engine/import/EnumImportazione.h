#pragma once

// What ImportaFileEvl did with a file, so that its caller deletes only what was taken in.
enum enmEsitoImportazione {
    vleiImportato = 0,        // every block was handled (invalid documents are logged, not retried)
    vleiServerOccupato = 1,   // refused: the engine was busy; nothing changed, try again later
    vleiNessunDocumento = 2,  // the file holds no document block (an LF-only file reads as one line)
    vleiFallito = 3,          // missing file, failed copy or split, or more documents than one import takes
};
