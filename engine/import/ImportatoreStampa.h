/*
 * Declares the print variant of the document import, which besides description, reading and
 * writing also overrides two catalogue steps, so that EBCDIC command sequences can be converted
 * before use.
 */
#pragma once

#include "engine/import/ImportatoreDocumento.h"

// CreaDocumentoStampaPrivato: a print block to "Prv_" + Id + ".hst".
class ImportatoreStampa final : public ImportatoreDocumento {
public:
    using ImportatoreDocumento::ImportatoreDocumento;

protected:
    const Tipo& Descrizione() const override;
    void LeggiFineCatalogo(LettoreTag& lettore, udtDatiDocumento& dati) override;
    void DopoCatalogo(udtDatiDocumento& dati) override;
    void LeggiBloccoTipo(LettoreTag& lettore, udtDatiDocumento& dati) override;
    void ScriviRigheTipo(FilePrivato& file, const udtDatiDocumento& dati) const override;
};
