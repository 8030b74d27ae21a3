#pragma once

#include <QString>

class ControlloImmagine;
class MotoreDocumenti;
class ObjLogs;

// One picture of a page, inserted after all text: looked up by name in the engine's image folders, loaded into
// the scratch control, mirrored, rotated and sized there, then painted into the page bitmap. A name that no
// folder holds, or that is not a plain file name, gives "Immagine Mancante.tif"; a file that does not load gives
// "Immagine Caricamento Fallito.tif"; both are stretched to the rectangle. The block is the entry's argument:
// x, y, width, height (pixels, four digits each; 0 size: the picture's own), mirroring (1), angle (3), fit
// mode (2), name length (3) and the file name.
namespace InserimentoImmagine {

void InserisiImmagine(ControlloImmagine& objectLeadMain, ControlloImmagine& objectLeadSrcCopy,
                      MotoreDocumenti* objectVelmora, ObjLogs* logDocumento, const QString& blocco);

} // namespace InserimentoImmagine
