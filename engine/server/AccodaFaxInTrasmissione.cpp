/*
 * Gathers the queued faxes that dial the same number into one call. Matches found in a copy of the
 * queue join the transmission batch; then the whole batch, including documents that were already
 * in it, gets one common log line and one exit time.
 */
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <vector>

void ObjVelmora::AccodaFaxInTrasmissione(const QString& strNumeroFaxEsteso)
{
    EventoLog(QStringLiteral("AccodaFaxInUscita> Entra. Ricerca fax con destinazione n. '%1'").arg(strNumeroFaxEsteso),
              lgmInformazione);
    ColFaxInTrasm& batch = *m_colListaFax->FaxInTrasm();
    // Walks a copy, so the loop stays valid even if adding to the batch changes the queue; the
    // shared pointers keep the documents alive meanwhile.
    const std::vector<std::shared_ptr<ObjDocumento>> inCoda(m_colListaFax->FaxInCoda()->begin(),
                                                            m_colListaFax->FaxInCoda()->end());
    QString elenco;
    // The dial string is the only test: next attempt, window and priority do not keep a fax out of the call.
    for (const auto& documento : inCoda) {
        if (documento->DatiFaxModem()->NumeroFax()->NumeroEsteso(true) != strNumeroFaxEsteso)
            continue;
        batch.AddDocumento(documento);
        elenco += documento->IdDocumento() + QStringLiteral(" <> ");
        EventoLog(QStringLiteral("AccodaFaxInUscita> Documento da faxare accodato. '%1'").arg(documento->IdDocumento()),
                  lgmInformazione);
        documento->LogDocumento()->EventoLog(QStringLiteral("Documento aggiunto alla lista dei fax in uscita"),
                                             lgmInformazione);
    }
    // Drops the last separator, 4 characters long: 'A <> B <> ' becomes 'A <> B'. An empty list
    // stays empty.
    elenco.chop(4);
    batch.ScriviTuttiLog(QStringLiteral("Documento inviato assieme ai documenti: '%1'").arg(elenco), lgmInformazione);
    const VbDate adesso = VbDate::Now();
    for (const auto& documento : batch)
        documento->setOraDocumentoInUscita(adesso);
    EventoLog(QStringLiteral("AccodaFaxInUscita> Esce."), lgmInformazione);
}
