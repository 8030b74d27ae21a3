#pragma once

#include "common/VbDate.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QString>

// Subject and text of the notice that tells a document's outcome. Outside values (description, error) lose CR,
// LF and every other control character, so that neither can add a header or a line of its own.
struct TestoNotifica {
    QString Oggetto;
    QString Testo;

    // ora: the fax's end of transmission, the print's or e-mail's time of processing.
    static TestoNotifica Componi(enmStatoDocumento stato, enmTipoDocumento tipo, const QString& descrizione,
                                 const QString& errore, const VbDate& ora);
};

// The text without CR, LF and other control characters.
QString SenzaCaratteriDiControllo(const QString& testo);
