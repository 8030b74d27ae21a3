#pragma once

class ObjDocumento;

namespace Comuni {

// Deletes the document's page folder under "TmpVelSrv" with everything in it, never leaving the working folder
// and never following a symbolic link.
void EliminaCartellaPagine(const ObjDocumento& documento);

} // namespace Comuni
