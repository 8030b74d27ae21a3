#pragma once

#include "engine/import/ImportatoreDocumento.h"

// CreaDocumentoEmailPrivato: an e-mail block to "Prv_" + Id + ".hst" (type 2, as the document list expects).
// The account password stands in clear only in memory and in that file, which the import always deletes.
class ImportatoreEmail final : public ImportatoreDocumento {
public:
    using ImportatoreDocumento::ImportatoreDocumento;

protected:
    const Tipo& Descrizione() const override;
    void LeggiBloccoTipo(LettoreTag& lettore, udtDatiDocumento& dati) override;
    void ScriviRigheTipo(FilePrivato& file, const udtDatiDocumento& dati) const override;
};
