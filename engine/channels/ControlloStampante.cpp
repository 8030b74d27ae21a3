#include "engine/channels/ControlloStampante.h"

#include "components/printerinfo/ObjStampante.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/server/ObjVelmora.h"

void ErroreDocumento(ObjVelmora& engine, ObjDocumento& documento, const QString& testo, LogTipiEventi tipo,
                     const QString& errore)
{
    engine.EventoLog(testo, tipo);
    documento.EventoLogDocumento(testo, tipo);
    documento.setErroreDocumento(errore);
}

EsitoStampante ControllaStampante(ObjVelmora& engine, ObjDocumento& documento, const ObjStampante* record,
                                  const QString& routine, const QString& nome, qint32 lavori)
{
    const QString prefisso = routine + QStringLiteral("> Errore sulla stampante '") + nome + QStringLiteral("'. ");
    if (!record) {
        const QString motivo = QStringLiteral(
            "Impossibile recuperare la stampante da Windows. Riavviare il sistema per risolvere il problema");
        ErroreDocumento(engine, documento, prefisso + motivo, lgmErrore, motivo);
        return EsitoStampante::NonTrovata;
    }
    if (!Comuni::StatoStampanteUtilizzabile(record->status())) {
        ErroreDocumento(engine, documento, prefisso + QStringLiteral("Richiesto intervento utente"), lgmErrore,
                        QStringLiteral("Richiesto intervento utente"));
        return EsitoStampante::Intervento;
    }
    if (record->Jobs() > lavori) {
        ErroreDocumento(engine, documento,
                        routine + QStringLiteral("> La stampante '") + nome
                            + QStringLiteral("' è occupata. Riprovare dopo"),
                        lgmAvviso, QStringLiteral("La stampante era occupata"));
        return EsitoStampante::Occupata;
    }
    return EsitoStampante::Pronta;
}
