#include "engine/channels/CartellaPagine.h"

#include "common/Percorsi.h"
#include "engine/document/ObjDocumento.h"

namespace Comuni {

void EliminaCartellaPagine(const ObjDocumento& documento)
{
    // the page folder and the fax index folder are the same folder, named by the id
    if (const QString cartella = documento.PercorsoFileIfp(); !cartella.isEmpty())
        Percorsi::RimuoviCartella(cartella);
}

} // namespace Comuni
