/*
 * Looks a document up by id, then accepts it only if it carries that id: key "12" may bring back
 * the twelfth document, "0F7", which is turned down.
 */
#include "console/lists/IdDocumenti.h"

#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColCodaDocumenti.h"

namespace IdDocumenti {

namespace {

ObjDocumento* SeDiQuellId(ObjDocumento* documento, const QString& id)
{
    // The null test comes first; "0f1" matches "0F1".
    return documento && documento->IdDocumento().compare(id, Qt::CaseInsensitive) == 0 ? documento : nullptr;
}

} // namespace

ObjDocumento* Documento(const ColListaDocumenti& lista, const QString& id)
{
    return SeDiQuellId(lista.ItemDocumento(id), id);
}

bool Contiene(const ColCodaDocumenti& coda, const QString& id)
{
    return SeDiQuellId(coda.ItemDocumento(id), id) != nullptr;
}

} // namespace IdDocumenti
