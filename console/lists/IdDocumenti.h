#pragma once

#include <QString>

class ColCodaDocumenti;
class ColListaDocumenti;
class ObjDocumento;

// A row's document found by its id. The engine's lists take a key made of digits alone for a position, so
// the document found must carry that very id (regardless of case, as the engine compares ids).
namespace IdDocumenti {

ObjDocumento* Documento(const ColListaDocumenti& lista, const QString& id);
bool Contiene(const ColCodaDocumenti& coda, const QString& id);

} // namespace IdDocumenti
