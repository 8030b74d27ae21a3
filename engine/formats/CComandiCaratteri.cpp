/*
 * Checks that the formats database can serve the character commands and logs the outcome, leaving
 * the markers as they are. A missing file raises an error to the caller, while a file that does
 * not open or lacks the table gives false.
 */
#include "engine/formats/CComandiCaratteri.h"

#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/formats/ArchivioFormati.h"
#include "engine/document/MotoreDocumenti.h"

#include <QFileInfo>

// Without a living engine the text is dropped, so an unlinked object can still be used.
void CComandiCaratteri::EventoLog(const QString& testo, LogTipiEventi tipo) const
{
    if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
        motore->EventoLog(testo, tipo);
}

bool CComandiCaratteri::CaricaComandi(const QString& DatabaseFormati)
{
    EventoLog(QStringLiteral("CaricaComandi> Entra"), lgmInformazione);
    // This raise comes after "Entra" and skips "Esce"; a folder at the path counts as missing too.
    if (!QFileInfo(DatabaseFormati).isFile())
        GeneraErrore(53, NomeMotore(),
                     QStringLiteral("Impossibile trovare il file '") + DatabaseFormati + QStringLiteral("'"));

    bool aperto = false;
    if (const auto database = ArchivioFormati::Apri(DatabaseFormati)) {
        // The table must be there; none of its fields is read.
        aperto = ArchivioFormati::ApriTabella(*database, QStringLiteral("ComandiCaratteri")).has_value();
    }
    if (!aperto) {
        EventoLog(QStringLiteral("CaricaComandi> Errore nell'apertura del database '") + DatabaseFormati
                      + QStringLiteral("'"),
                  lgmErrore);
        EventoLog(QStringLiteral("CaricaComandi> Esce"), lgmInformazione);
        return false;
    }
    EventoLog(QStringLiteral("CaricaComandi> Esce"), lgmInformazione);
    return true;
}
