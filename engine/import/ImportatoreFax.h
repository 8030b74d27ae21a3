/*
 * Declares the fax variant of the document import: the shared steps stay in the base class, and
 * three overrides supply what differs.
 */
#pragma once

#include "engine/import/ImportatoreDocumento.h"

// CreaDocumentoFaxPrivato: a fax block to "Prv_" + Id + ".hfx".
class ImportatoreFax final : public ImportatoreDocumento {
public:
    using ImportatoreDocumento::ImportatoreDocumento;

protected:
    const Tipo& Descrizione() const override;
    void LeggiBloccoTipo(LettoreTag& lettore, udtDatiDocumento& dati) override;
    void ScriviRigheTipo(FilePrivato& file, const udtDatiDocumento& dati) const override;
};
