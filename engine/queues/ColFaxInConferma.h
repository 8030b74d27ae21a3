#pragma once

#include "engine/queues/ColCodaDocumenti.h"

#include <QString>

// What EleboraFileNef did with an outcome file, so that its caller deletes only what it may.
enum enmEsitoFileNef {
    vlefApplicato = 0,   // the fax was moved to the sent or the rejected queue
    vlefScartato = 1,    // nothing to apply (missing, unreadable, unknown version, fax no longer waiting)
    vlefRifiutato = 2,   // declined (engine busy, move refused): keep the file for a later try
};

// The faxes awaiting the internet-fax outcome.
class ColFaxInConferma final : public ColCodaDocumenti {
public:
    // Applies the outcome file at that full path to its fax and returns the fax's id; "" when nothing was moved.
    QString EleboraFileNef(const QString& strNomeFileEsterno, enmEsitoFileNef* Esito = nullptr);
};
