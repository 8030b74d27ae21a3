/*
 * Keeps the books of one fax call: fills the batch from the queue, then settles its documents as
 * sent, cancelled or failed. AccodaFaxInTrasmissione comes first; when the call is over,
 * InvioFaxCompletato, AnnullaFaxModem or InvioFaxFallito works on a copy of the batch, writes the
 * reports, raises the end event, moves or saves the documents, empties the batch and closes the
 * fax delivery. The count of modem errors is the one value that changes here and lives on from
 * call to call.
 */
#include "engine/channels/StradaFax.h"

#include "common/VelmoraError.h"
#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/MotoreFax.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/Comuni.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ConsegneInCorso.h"

#include <QDir>
#include <vector>

namespace {

using DocumentiDelLotto = std::vector<std::shared_ptr<ObjDocumento>>;

// The modem's values, read afresh at each use; 0 and "" without a component.
qint32 Stato(const ObjFaxModem* m) { return m ? m->CurrentStatus() : 0; }
QString DescrizioneStato(const ObjFaxModem* m) { return m ? m->CurrentStatusDesc() : QString(); }
qint32 Errore(const ObjFaxModem* m) { return m ? m->ErrorCode() : 0; }
QString DescrizioneErrore(const ObjFaxModem* m) { return m ? m->ErrorDesc() : QString(); }

QString CodiceETesto(qint32 codice, const QString& testo)
{
    return QString::number(codice) + QStringLiteral(" = ") + testo;
}

// The time of the next attempt as the operator reads it.
QString OraTentativo(const VbDate& ora)
{
    // Hour and minute only, without the date: five past two in the afternoon reads "14.05".
    return ora.toDateTime().toString(QStringLiteral("hh.mm"));
}

} // namespace

quint8 StradaFax::CalcolaPercentualePagina(qint32 lngCurrentStatus)
{
    // Status 28 gives (28 - 25) * 10 = 30 and 35 gives 100, the same as status 15; a status
    // outside these counts as 0.
    if (lngCurrentStatus == 15)
        return 100;
    // 26 to 35: the tenths of the page being sent
    if (lngCurrentStatus >= 26 && lngCurrentStatus <= 35)
        return static_cast<quint8>((lngCurrentStatus - 25) * 10);
    return 0;
}

ObjFaxModem* StradaFax::FaxModemCorrente() const
{
    return m_motore.AppFaxModem() ? m_motore.AppFaxModem()->FaxModem() : nullptr;
}

QString StradaFax::CartellaRapportiFax() const
{
    const QString cartella = m_motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti/Rapporti Fax");
    QDir().mkpath(cartella);
    return cartella;
}

// Without a modem neither the times nor the report are written. With conOrari false the document
// keeps the times it already had, as for an attempt that does not count, but the log is still
// saved.
void StradaFax::RapportoFax(ObjDocumento& documento, bool conOrari)
{
    ObjFaxModem* modem = FaxModemCorrente();
    if (!modem)
        return;
    if (conOrari) {
        documento.DatiFaxModem()->setOraInizioTrasmissione(Comuni::ConvertiDataFaxManJr(modem->StartTime()));
        documento.DatiFaxModem()->setOraFineTrasmissione(Comuni::ConvertiDataFaxManJr(modem->EndTime()));
    }
    try {
        modem->SaveLogFile(CartellaRapportiFax(), documento.IdDocumento() + QStringLiteral(".frt"));
    } catch (const VelmoraError& errore) {
        // the outcome still reaches the document: only its report misses this call
        m_motore.EventoLog(QStringLiteral("RapportoFax> Errore: %1 - %2. Documento '%3'")
                      .arg(errore.Number())
                      .arg(errore.Description(), documento.IdDocumento()),
                  lgmErrore);
    }
}

void StradaFax::TerminaFaxModem(bool annullato)
{
    const ObjFaxModem* modem = FaxModemCorrente();
    m_motore.GeneraObjVelmoraTerminaFaxModem(Stato(modem), DescrizioneStato(modem), Errore(modem),
                                             DescrizioneErrore(modem), annullato);
}

// The inner braces end the ServerLibero before the engine is marked busy again. Without them its
// destructor would run after setServerOccupato(true), at the end of the method. SalvaFax keeps the
// same order.
void StradaFax::SpostaFax(ObjDocumento& documento, enmStatoDocumento stato)
{
    {
        ServerLibero libero(m_motore);
        documento.SpostaDocumentoIn(stato);
    }
    m_motore.setServerOccupato(true);
}

// Called once per document for a completed call, a cancelled one and a failure that counts. A
// failure that does not count must stay out of here, or the document would be marked and numbered
// as processed.
void StradaFax::ContaEsitoFax(ObjDocumento& documento)
{
    CDatiFaxModem& fax = *documento.DatiFaxModem();
    documento.setNumeroVolteElaborato(static_cast<qint16>(documento.NumeroVolteElaborato() + 1));
    fax.setMarcatoPerCedolinoPeriodico(true);
    fax.setMarcatoPerCedolino(true);
}

void StradaFax::SalvaFax(ObjDocumento& documento)
{
    {
        ServerLibero libero(m_motore);
        documento.SalvaDocumento();
    }
    m_motore.setServerOccupato(true);
}

void StradaFax::InvioFaxCompletato()
{
    ColFaxInTrasm& batch = *m_motore.ListaFax()->FaxInTrasm();
    // The copy holds shared pointers, so the documents stay alive and the loops valid even if the
    // batch changes while they are moved.
    const DocumentiDelLotto documenti(batch.begin(), batch.end());
    m_motore.EventoLog(QStringLiteral("InvioFaxCompletato> Entra"), lgmInformazione);
    batch.ScriviTuttiLog(QStringLiteral("InvioFaxCompletato> Invio fax terminato correttamente"), lgmInformazione);
    // The reports of the whole batch come before the end event, and the moves after it, so with a
    // modem present the transmission times are already set when the event is raised.
    for (const auto& documento : documenti)
        RapportoFax(*documento, true);
    TerminaFaxModem(false);
    for (const auto& documento : documenti) {
        // Clears the text an earlier failed attempt may have left.
        documento->setErroreDocumento(QString());
        ContaEsitoFax(*documento);
        // Each document gets its own page count, since the modem's figure covers the whole batch.
        documento->DatiFaxModem()->setPagineInviate(documento->Pagine()->CountPagine());
        SpostaFax(*documento, vlsdElaborato);
    }
    batch.RemoveAllDocument();
    ConsegneInCorso::Finisci(m_motore, ConsegneInCorso::Canale::Fax);
    m_motore.EventoLog(QStringLiteral("InvioFaxCompletato> Esce"), lgmInformazione);
}

void StradaFax::AnnullaFaxModem()
{
    ColFaxInTrasm& batch = *m_motore.ListaFax()->FaxInTrasm();
    const DocumentiDelLotto documenti(batch.begin(), batch.end());
    m_motore.EventoLog(QStringLiteral("AnnullaFaxModem> Entra"), lgmInformazione);
    m_motore.EventoLog(QStringLiteral("AnnullaFaxModem> Fax annullato dall'utente"), lgmInformazione);
    batch.ScriviTuttiLog(QStringLiteral("AnnullaFaxModem> Fax annullato dall'utente"), lgmInformazione);
    for (const auto& documento : documenti)
        RapportoFax(*documento, true);
    TerminaFaxModem(true);
    // A cancel rejects the whole batch: unlike InvioFaxFallito, it does not look for documents
    // that went out before the current one.
    for (const auto& documento : documenti) {
        documento->setErroreDocumento(QStringLiteral("Annullato manualmente dall'utente"));
        ContaEsitoFax(*documento);
        SpostaFax(*documento, vlsdRespinto);
    }
    batch.RemoveAllDocument();
    ConsegneInCorso::Finisci(m_motore, ConsegneInCorso::Canale::Fax);
    m_motore.EventoLog(QStringLiteral("AnnullaFaxModem> Esce"), lgmInformazione);
}

// Three ways out. An attempt that does not count sets a new time and saves each document without
// moving it. One that counts but has no current document rejects the whole batch. Otherwise the
// documents before the current one are processed, and the current one and those after it wait for
// another attempt or are rejected. An empty strDescrizioneErrore is replaced by the modem's own
// error.
void StradaFax::InvioFaxFallito(bool blnConsideraTentativoValido, QString strDescrizioneErrore)
{
    ColFaxInTrasm& batch = *m_motore.ListaFax()->FaxInTrasm();
    CProprietaFax& proprieta = *m_motore.ProprietaFax();
    const QString modemErrore = CodiceETesto(Errore(FaxModemCorrente()), DescrizioneErrore(FaxModemCorrente()));
    if (strDescrizioneErrore.isEmpty())
        strDescrizioneErrore = modemErrore;
    const QString rigaStato = QStringLiteral("InvioFaxFallito> Stato: ")
                              + CodiceETesto(Stato(FaxModemCorrente()), DescrizioneStato(FaxModemCorrente()));
    const QString rigaErrore = QStringLiteral("InvioFaxFallito> Errore: ") + modemErrore;
    m_motore.EventoLog(QStringLiteral("InvioFaxFallito> Entra"), lgmInformazione);
    m_motore.EventoLog(rigaStato, lgmErrore);
    m_motore.EventoLog(rigaErrore, lgmErrore);
    batch.ScriviTuttiLog(rigaStato, lgmErrore);
    batch.ScriviTuttiLog(rigaErrore, lgmErrore);
    DocumentiDelLotto documenti(batch.begin(), batch.end());
    for (const auto& documento : documenti) {
        if (blnConsideraTentativoValido)
            ContaEsitoFax(*documento);
        RapportoFax(*documento, blnConsideraTentativoValido);
    }
    TerminaFaxModem(false);

    // The interval is in minutes: 5 gives 300 seconds from now. The whole batch shares this one
    // time.
    const VbDate prossimo = VbDate::Now().addSeconds(qint64(proprieta.IntervalloTentativi()) * 60);
    const QString ora = OraTentativo(prossimo);
    if (!blnConsideraTentativoValido) {
        for (const auto& documento : documenti) {
            // TentativiInvio is left alone here, so this failure uses up none of the allowed
            // attempts.
            documento->DatiFaxModem()->setProssimoTentativoInvio(prossimo);
            documento->setErroreDocumento(
                QStringLiteral("Invio fax fallito. Tentativo non valido. Il documento sara' rinviato dopo le '%1'").arg(ora));
            documento->LogDocumento()->EventoLog(QStringLiteral("Il documento non è stato inviato. Tentativo non valido"),
                                                 lgmErrore);
            documento->LogDocumento()->EventoLog(QStringLiteral("Il documento sarà rinviato dopo le '%1'").arg(ora),
                                                 lgmInformazione);
            SalvaFax(*documento);
        }
    } else if (ObjDocumento* corrente = batch.DocumentoRelativoCorrente(0); !corrente) {
        // Without the current document there is no telling which faxes went out, so none is sent
        // again.
        const QString riga = QStringLiteral("InvioFaxFallito> Impossibile determinare il documento in fase di invio");
        m_motore.EventoLog(riga, lgmErrore);
        batch.ScriviTuttiLog(riga, lgmErrore);
        batch.ScriviTuttiLog(QStringLiteral("Il documento non è stato inviato"), lgmErrore);
        for (const auto& documento : documenti) {
            documento->setErroreDocumento(QStringLiteral("Invio fax fallito. Errore: ") + modemErrore);
            SpostaFax(*documento, vlsdRespinto);
        }
    } else {
        // the documents before the one being sent went out whole
        for (const auto& documento : documenti) {
            // The batch order is taken as the sending order: if the third of four was being sent,
            // the first two are settled here and the last two go on below. The pointer comparison
            // holds because the copy and the batch share the same objects.
            if (documento.get() == corrente)
                break;
            documento->setErroreDocumento(QString());
            documento->DatiFaxModem()->setPagineInviate(documento->Pagine()->CountPagine());
            documento->LogDocumento()->EventoLog(QStringLiteral("Il documento è stato comunque inviato correttamente"),
                                                 lgmInformazione);
            SpostaFax(*documento, vlsdElaborato);
        }
        // The sent documents leave the batch in a pass of their own, over the copy, so that the
        // batch is not changed while it is being walked. What is left in it is then the list of
        // unsent documents.
        for (const auto& documento : documenti) {
            if (documento->StatoDocumento() == vlsdElaborato)
                batch.RemoveDocumento(documento->IdDocumento());
        }
        documenti.assign(batch.begin(), batch.end());
        for (const auto& documento : documenti) {
            CDatiFaxModem& fax = *documento->DatiFaxModem();
            documento->LogDocumento()->EventoLog(QStringLiteral("Il documento non è stato inviato"), lgmErrore);
            // Documents behind the current one use up an attempt too, even if none of their pages
            // was reached.
            fax.setTentativiInvio(static_cast<quint8>(fax.TentativiInvio() + 1));
            fax.setProssimoTentativoInvio(prossimo);
            // The new attempt is already counted: with 3 allowed, the first and second failures
            // save the document for later and the third rejects it.
            if (fax.TentativiInvio() >= proprieta.NumeroTentativi()) {
                documento->setErroreDocumento(QStringLiteral("Invio fax fallito. Errore: ") + strDescrizioneErrore);
                SpostaFax(*documento, vlsdRespinto);
                continue;
            }
            documento->LogDocumento()->EventoLog(QStringLiteral("Il documento sarà rinviato dopo le '%1'").arg(ora),
                                                 lgmInformazione);
            documento->setErroreDocumento(
                QStringLiteral("Invio fax fallito. Il documento sara' rinviato dopo le '%1'").arg(ora));
            SalvaFax(*documento);
        }
    }
    batch.RemoveAllDocument();
    ConsegneInCorso::Finisci(m_motore, ConsegneInCorso::Canale::Fax);

    // Reached by all three ways out, so an attempt that does not count for the documents still
    // counts for the modem.
    const qint32 errore = Errore(FaxModemCorrente());
    if (errore == 2 || errore == 10 || errore == 12) {
        m_bytContatoreErroriModem = static_cast<quint8>(m_bytContatoreErroriModem + 1);
        // The eighth such error is still tolerated and the ninth switches the fax service off. The
        // count then goes back to 0, so a service switched on again has the full margin.
        if (m_bytContatoreErroriModem > 8) {
            proprieta.setServizioFaxModemAttivo(false);
            m_bytContatoreErroriModem = 0;
            proprieta.setErroreVelmora(ovl_ServizioFaxModemSospesoPerErrore);
        }
    } else {
        // Any other code, 0 included, breaks the row.
        m_bytContatoreErroriModem = 0;
    }
    m_motore.EventoLog(QStringLiteral("InvioFaxFallito> Esce"), lgmInformazione);
}

void StradaFax::AccodaFaxInTrasmissione(const QString& strNumeroFaxEsteso)
{
    m_motore.EventoLog(QStringLiteral("AccodaFaxInUscita> Entra. Ricerca fax con destinazione n. '%1'").arg(strNumeroFaxEsteso),
              lgmInformazione);
    ColFaxInTrasm& batch = *m_motore.ListaFax()->FaxInTrasm();
    // Walks a copy, so the loop stays valid if adding to the batch alters the queue.
    const std::vector<std::shared_ptr<ObjDocumento>> inCoda(m_motore.ListaFax()->FaxInCoda()->begin(),
                                                            m_motore.ListaFax()->FaxInCoda()->end());
    QString elenco;
    // The dial string is the only test: next attempt, window and priority do not keep a fax out of the call.
    for (const auto& documento : inCoda) {
        // The texts must match exactly, so the caller has to pass the number as NumeroEsteso(true)
        // gives it; the same number written another way stays out of the call.
        if (documento->DatiFaxModem()->NumeroFax()->NumeroEsteso(true) != strNumeroFaxEsteso)
            continue;
        batch.AddDocumento(documento);
        elenco += documento->IdDocumento() + QStringLiteral(" <> ");
        m_motore.EventoLog(QStringLiteral("AccodaFaxInUscita> Documento da faxare accodato. '%1'").arg(documento->IdDocumento()),
                  lgmInformazione);
        documento->LogDocumento()->EventoLog(QStringLiteral("Documento aggiunto alla lista dei fax in uscita"),
                                             lgmInformazione);
    }
    // Drops the last four-character separator: "A <> B <> " becomes "A <> B". With no match the
    // text is empty and chop does nothing.
    elenco.chop(4);
    batch.ScriviTuttiLog(QStringLiteral("Documento inviato assieme ai documenti: '%1'").arg(elenco), lgmInformazione);
    // Read once, so the whole batch carries the same time, documents already in it included.
    const VbDate adesso = VbDate::Now();
    for (const auto& documento : batch)
        documento->setOraDocumentoInUscita(adesso);
    m_motore.EventoLog(QStringLiteral("AccodaFaxInUscita> Esce."), lgmInformazione);
}
