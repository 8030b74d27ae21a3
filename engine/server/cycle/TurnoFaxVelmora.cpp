/*
 * Takes the next fax from the queue and works through one batch per turn, the batch being the
 * faxes in FaxInTrasm. Turno holds the cycle lock and follows one of two paths: the modem path
 * dials and leaves the batch in place for the line watch to settle, while the image-only path
 * publishes the pages, moves the documents to confirmation and empties the batch itself. A batch
 * that is not empty stops later turns before they select anything. Turn and watch also share the
 * DatiCicloInterno values, which are cleared before each call.
 */
#include "common/Percorsi.h"
#include "components/email/ObjEmailServer.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/PreparazioneFax.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ConsegneInCorso.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/DatiCicloInterno.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/SorveglianzaLineaFax.h"
#include "engine/server/cycle/TurnoFax.h"

#include <QCoreApplication>
#include <vector>

// Turn 2: the next fax, as page images published for the internet-fax service or through the fax modem.
class TurnoFaxVelmora final : public TurnoFax {
public:
    // Both references are kept, not copied, so the engine and the cycle data must outlive this
    // object. The watch receives the same data, which is how the values reset in PreparaChiamata
    // reach it.
    TurnoFaxVelmora(MotoreFax& motore, DatiCicloInterno& dati)
        : m_motore(motore), m_dati(dati), m_sorveglianza(motore, dati)
    {
    }

    void FotografiaLinea() override { m_sorveglianza.FotografiaLinea(); }
    void SorveglianzaLinea() override { m_sorveglianza.SorveglianzaLinea(); }
    void Turno() override;

private:
    using Documenti = std::vector<std::shared_ptr<ObjDocumento>>;

    void PercorsoModem(CProprietaFax& fax);
    void PercorsoSoloImmagini(CProprietaFax& fax);
    // A call still under way: its faxes are in the batch.
    bool BatchOccupato();
    // The modem line is free unless the e-mail server is using a dial-up connection.
    bool LineaLibera() const;
    // The device can take a call; otherwise its state is logged.
    bool DispositivoLibero();
    // The modem's job for the batch and the watch values cleared; then the call and its start event.
    void PreparaChiamata(ObjDocumento& scelto, const CProprietaFax& fax);
    void Chiama();
    // The selection event for each fax of the batch; false when the client suspended the service.
    bool Selezione(CProprietaFax& fax);
    void CreaImmagini(enmImageFormat formato, bool adattaFaxPerFileFmf);
    void CancellaCartellePagine();
    Documenti Batch() const;

    MotoreFax& m_motore;
    DatiCicloInterno& m_dati;
    SorveglianzaLineaFax m_sorveglianza;
};

// Returns a copy of the shared pointers. The loops over it raise client events and may process Qt
// events, so they must not depend on the live list staying unchanged, and each document stays
// alive until its loop ends.
TurnoFaxVelmora::Documenti TurnoFaxVelmora::Batch() const
{
    const ColFaxInTrasm& batch = *m_motore.ListaFax()->FaxInTrasm();
    return {batch.begin(), batch.end()};
}

void TurnoFaxVelmora::Turno()
{
    CProprietaFax* fax = m_motore.ProprietaFax();
    // Without fax properties or a fax list the turn does nothing, and the cycle lock is not taken.
    if (!fax || !m_motore.ListaFax())
        return;
    // Held until Turno returns, whichever path runs and also when it throws.
    BloccoCiclo blocco(m_motore);
    if (fax->CreaSoloImmagini())
        PercorsoSoloImmagini(*fax);
    else
        PercorsoModem(*fax);
}

bool TurnoFaxVelmora::BatchOccupato()
{
    const qint32 quanti = m_motore.ListaFax()->FaxInTrasm()->CountDocumenti();
    if (quanti == 0)
        return false;
    // Logged at each turn that finds the batch full: a call with two faxes gives '2'.
    m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> Sono presenti '%1' nella lista di uscita dei fax").arg(quanti),
                       lgmInformazione);
    return true;
}

bool TurnoFaxVelmora::LineaLibera() const
{
    const CProprietaRAS* ras = m_motore.ProprietaRAS();
    const ObjEmailServer* server = m_motore.EmailServer();
    // On a LAN, or without an e-mail server, nothing competes for the line. Missing RAS properties
    // count as not being on a LAN, so the server's state decides.
    if ((ras && ras->ConnessioneLAN()) || !server)
        return true;
    const enmStatoServer stato = server->StatoServer();
    // Any state other than these three is taken as a connection in use, and the fax waits for a
    // later turn.
    return stato == esssPronto || stato == esssDisconnesso || stato == esssErrore;
}

// The checks run from batch to line, document, service and device, and up to that point the batch
// is untouched, so an early return leaves nothing to undo. From AccodaFaxInTrasmissione on, each
// exit without a call has to empty the batch.
void TurnoFaxVelmora::PercorsoModem(CProprietaFax& fax)
{
    if (BatchOccupato())
        return;
    if (!LineaLibera())
        return;
    const std::shared_ptr<ObjDocumento> scelto = SelezioneDocumento(m_motore).DeterminaDocumentoDaFaxare();
    if (!scelto) {
        m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> Nessun documento da inviare via fax"), lgmInformazione);
        fax.setErroreVelmora(ovl_NessunDocumentoFax);
        return;
    }
    // The modem is looked for only when there is a fax to send. The "trovato" result is not read:
    // asking ServizioFaxDisponibile again gives the answer.
    if (!fax.ServizioFaxDisponibile()) {
        bool trovato = false;
        m_motore.InizializzaAppFaxModem(trovato);
    }
    if (!fax.ServizioFaxDisponibile()) {
        m_motore.EventoLog(QStringLiteral("TimerEvent> Servizio fax non disponibile"), lgmAvviso);
        fax.setErroreVelmora(ovl_ServizioFaxNonDisponibile);
        return;
    }
    if (!DispositivoLibero())
        return;
    // Gathers the batch by the extended number of the chosen fax, so that faxes to the same number
    // share one call: with F1 and F3 for 555 and F2 for 777, F2 waits.
    m_motore.Strada().AccodaFaxInTrasmissione(scelto->DatiFaxModem()->NumeroFax()->NumeroEsteso(true));
    // Selezione has already emptied the batch when it returns false.
    if (!Selezione(fax))
        return;
    try {
        // Images for the modem are adapted to the ".fmf" file, unlike those of the image-only
        // path.
        CreaImmagini(vlifAutoImageFormat, true);
        PreparaChiamata(*scelto, fax);
    } catch (...) {
        // a batch left without its call would be settled by the watch from the modem's last call
        CancellaCartellePagine();
        m_motore.ListaFax()->FaxInTrasm()->RemoveAllDocument();
        throw;
    }
    // Asked again here because client events and page creation may have let a shutdown request in
    // since the turn began. If so nothing is dialled, and the batch is emptied below so that the
    // watch finds no faxes without a call.
    if (!m_motore.RichiestoShutdown())
        Chiama();
    // Must come before the batch is emptied, as the folders are found by walking the batch. The
    // images are no longer needed: PreparaChiamata has passed them on.
    CancellaCartellePagine();
    if (m_motore.RichiestoShutdown())
        m_motore.ListaFax()->FaxInTrasm()->RemoveAllDocument();
}

bool TurnoFaxVelmora::DispositivoLibero()
{
    const ObjFaxModem* modem = m_motore.Strada().FaxModemCorrente();
    // No modem at all is treated as state 0, which is refused and logged like any other state that
    // is not 1 or 3.
    const qint32 stato = modem ? modem->DeviceState() : 0;
    if (stato == 1 || stato == 3)
        return true;
    m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> FaxMan Jr risulata essere nel codice di stato: '%1'")
                           .arg(stato),
                       lgmInformazione);
    return false;
}

void TurnoFaxVelmora::PreparaChiamata(ObjDocumento& scelto, const CProprietaFax& fax)
{
    ObjFaxModem& modem = *m_motore.Strada().FaxModemCorrente();
    QStringList immagini;
    qint32 classe = 0;
    // Pages are strung together in batch order to make a single transmission. The transmission
    // class is overwritten at each step, so the last document's value is the one used.
    for (const auto& documento : Batch()) {
        for (const auto& pagina : *documento->Pagine())
            immagini << pagina->FileImmagine();
        classe = documento->DatiFaxModem()->ClasseTrasmissione();
    }
    // The number comes from the chosen fax alone, which is enough because the batch was gathered
    // by this same NumeroEsteso(true). The line access part for its prefixes goes in front.
    CNumeroFax& numero = *scelto.DatiFaxModem()->NumeroFax();
    PreparazioneFax::Prepara(modem,
                             fax.AccessoLinea(numero.PrefissoInternazionale(), numero.PrefissoLocale())
                                 + numero.NumeroEsteso(true),
                             classe, immagini, m_motore.PercorsoApplicazione(), fax.DeviceInit(), fax.DeviceReset());
    // Cleared before dialling, so that the watch does not judge the new call by the state, page
    // count or flags of the one before. The cancel flag in particular must be false before Chiama
    // offers it to the client.
    m_dati.intUltimoDeviceState = 0;
    m_dati.intUltimoPageCompleted = 0;
    m_dati.lngUltimoCurrentStatus = 0;
    m_dati.bytCicliTrascorsiFax = 0;
    m_dati.blnAnnullaFaxModem = false;
    m_dati.blnFaxBloccato = false;
    m_dati.blnTentativoInvioFaxValido = false;
}

void TurnoFaxVelmora::Chiama()
{
    ObjFaxModem& modem = *m_motore.Strada().FaxModemCorrente();
    const QString riga = QStringLiteral("TimerEvent> Inizio invio fax. Numero composto: '%1'").arg(modem.FaxNumber());
    m_motore.EventoLog(riga, lgmInformazione);
    // The same line goes to the engine log and to the log of every fax in the batch.
    m_motore.ListaFax()->FaxInTrasm()->ScriviTuttiLog(riga, lgmInformazione);
    QStringList documenti;
    for (const auto& documento : Batch())
        documenti << documento->IdDocumento();
    // Written before SendFax: if the process dies just after dialling, the next start still finds
    // the ids and can warn that the faxes may have been delivered. In the opposite order a crash
    // between the two steps would leave no trace.
    ConsegneInCorso::Inizia(m_motore, ConsegneInCorso::Canale::Fax, documenti);
    modem.SendFax();
    // The client can set the cancel flag during this event, so it is read straight afterwards and
    // the call just started is cancelled.
    m_motore.GeneraObjVelmoraInizializzaFaxModem(modem.CurrentStatus(), modem.CurrentStatusDesc(),
                                                 m_dati.blnAnnullaFaxModem);
    if (m_dati.blnAnnullaFaxModem)
        modem.CancelFax();
}

// One refusal is enough to drop the whole batch, including faxes whose event has already passed,
// and to switch the modem service off. The remaining faxes get no event.
bool TurnoFaxVelmora::Selezione(CProprietaFax& fax)
{
    for (const auto& documento : Batch()) {
        bool blnSospendiServizio = false;
        {
            // The inner braces end ServerLibero as soon as the event returns, so the suspension is
            // handled without it.
            ServerLibero libero(m_motore);
            m_motore.GeneraObjDocumentoSelezionato(documento.get(), blnSospendiServizio);
        }
        if (!blnSospendiServizio)
            continue;
        fax.setServizioFaxModemAttivo(false);
        m_motore.EventoLog(QStringLiteral("TimerEvent> Servizio fax sospeso dall'utente"), lgmAvviso);
        fax.setErroreVelmora(ovl_ServizioFaxModemSospeso);
        m_motore.ListaFax()->FaxInTrasm()->RemoveAllDocument();
        return false;
    }
    return true;
}

void TurnoFaxVelmora::CreaImmagini(enmImageFormat formato, bool adattaFaxPerFileFmf)
{
    for (const auto& documento : Batch()) {
        {
            ServerLibero libero(m_motore);
            // The pages have to exist before the loop below can walk them and draw their images.
            documento->Pagine()->CreaPagine();
        }
        for (const auto& pagina : *documento->Pagine()) {
            {
                ServerLibero libero(m_motore);
                pagina->CreaImmaginePagina(formato, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, adattaFaxPerFileFmf,
                                           true, true, true, true);
            }
            // In asynchronous mode pending Qt events are handled after each page, so a long fax
            // does not block them all. A shutdown request can arrive here, which is why both
            // callers check for one after this method.
            if (m_motore.ModoAsincrono())
                QCoreApplication::processEvents();
        }
    }
}

void TurnoFaxVelmora::CancellaCartellePagine()
{
    for (const auto& documento : Batch()) {
        // For document 0F1 this is its own folder 0F1 under TmpVelSrv. An empty path is skipped
        // and never reaches the removal.
        const QString cartella = documento->FileDiServizio(QStringLiteral("TmpVelSrv"), documento->IdDocumento());
        if (!cartella.isEmpty())
            Percorsi::RimuoviCartella(cartella);
    }
}

// Nothing is dialled, so neither the line nor the device is checked. The batch is filled and
// emptied within the same turn, and no call is recorded as in progress.
void TurnoFaxVelmora::PercorsoSoloImmagini(CProprietaFax& fax)
{
    if (BatchOccupato())
        return;
    const std::shared_ptr<ObjDocumento> scelto = SelezioneDocumento(m_motore).DeterminaDocumentoDaFaxare();
    if (!scelto)
        return;
    m_motore.Strada().AccodaFaxInTrasmissione(scelto->DatiFaxModem()->NumeroFax()->NumeroEsteso(true));
    if (!Selezione(fax))
        return;
    CreaImmagini(fax.FormatoImmagini(), false);
    // On a shutdown request no document is published or moved, but the folders and the batch are
    // still cleared below.
    if (!m_motore.RichiestoShutdown()) {
        for (const auto& documento : Batch()) {
            m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> Invio fax simulato per il documento '%1'")
                                   .arg(documento->IdDocumento()),
                               lgmInformazione);
            documento->LogDocumento()->EventoLog(
                QStringLiteral("La simulazione di invio fax del documento è stata completata correttamente"),
                lgmInformazione);
            {
                // The images are still on disk during this event and the final one; their folders
                // are removed right after, so a client that wants them must take them by then.
                ServerLibero libero(m_motore);
                m_motore.GeneraObjVelmoraImmaginiDocumentoCreate(documento.get());
            }
            // Set before the move to vlsdInConferma, so the document changes state with its count
            // in place. All pages count as sent: three pages give 3.
            documento->DatiFaxModem()->setPagineInviate(documento->Pagine()->CountPagine());
            ServerLibero libero(m_motore);
            documento->SpostaDocumentoIn(vlsdInConferma);
        }
        // Raised once per turn, after the last document has been moved, not once per fax.
        ServerLibero libero(m_motore);
        m_motore.GeneraObjVelmoraDocumentiPubblicati(vltdFax);
    }
    CancellaCartellePagine();
    // Done on shutdown too; a batch left here would make BatchOccupato stop the turns that follow.
    m_motore.ListaFax()->FaxInTrasm()->RemoveAllDocument();
}

std::unique_ptr<TurnoFax> TurnoFax::Crea(MotoreFax& motore, DatiCicloInterno& dati)
{
    return std::make_unique<TurnoFaxVelmora>(motore, dati);
}
