/*
 * Checks a printer's record before a job and closes the job afterwards. ControllaStampante stops
 * at the first failure, reports it through ErroreDocumento and returns which one it was;
 * ChiudiLavoro then does the shared cleanup and tells whether the job may still be counted.
 */
#include "engine/channels/ControlloStampante.h"

#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerinfo/ObjStampante.h"
#include "engine/channels/CartellaPagine.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/queues/CProprietaStampa.h"
#include "platform/imaging/ControlloImmagine.h"

void ErroreDocumento(MotoreStampa& motore, ObjDocumento& documento, const QString& testo, LogTipiEventi tipo,
                     const QString& errore)
{
    motore.EventoLog(testo, tipo);
    documento.EventoLogDocumento(testo, tipo);
    documento.setErroreDocumento(errore);
}

// The order matters: a null record has to be caught before its state and job count are read.
EsitoStampante ControllaStampante(MotoreStampa& motore, ObjDocumento& documento, const ObjStampante* record,
                                  const QString& routine, const QString& nome, qint32 lavori)
{
    const QString prefisso = routine + QStringLiteral("> Errore sulla stampante '") + nome + QStringLiteral("'. ");
    if (!record) {
        const QString motivo = QStringLiteral(
            "Impossibile recuperare la stampante da Windows. Riavviare il sistema per risolvere il problema");
        ErroreDocumento(motore, documento, prefisso + motivo, lgmErrore, motivo);
        return EsitoStampante::NonTrovata;
    }
    if (!Comuni::StatoStampanteUtilizzabile(record->status())) {
        ErroreDocumento(motore, documento, prefisso + QStringLiteral("Richiesto intervento utente"), lgmErrore,
                        QStringLiteral("Richiesto intervento utente"));
        return EsitoStampante::Intervento;
    }
    // The limit itself is allowed: with `lavori` at 3, three queued jobs pass and a fourth
    // refuses. This case is logged as a warning, not an error.
    if (record->Jobs() > lavori) {
        ErroreDocumento(motore, documento,
                        routine + QStringLiteral("> La stampante '") + nome
                            + QStringLiteral("' è occupata. Riprovare dopo"),
                        lgmAvviso, QStringLiteral("La stampante era occupata"));
        return EsitoStampante::Occupata;
    }
    return EsitoStampante::Pronta;
}

bool ChiudiLavoro(MotoreStampa& motore, ObjDocumento& documento, const ObjStampante* record, ControlloImmagine* lead)
{
    const CProprietaStampa* proprieta = motore.ProprietaStampa();
    // Record, settings and printer list may each be null; then only the new reading is skipped.
    if (ObjInfoStampanti* info = motore.InfoStampanti(); info && record && proprieta && proprieta->VerificaStampante())
        info->setNextDeviceNameToCheck(record->PrinterName());
    if (lead)
        lead->Libera();
    Comuni::EliminaCartellaPagine(documento);
    // Answered last, so the image control and the folder are released during a shutdown too.
    return !motore.RichiestoShutdown();
}
