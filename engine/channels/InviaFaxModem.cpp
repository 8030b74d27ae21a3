/*
 * Sends one document by fax modem and does not return until the call has ended. InviaFaxModem
 * refuses a busy engine and turns exceptions into a reported false; InviaFaxModemOccupato checks
 * modem, number and service, puts the document in the outgoing batch, makes its page images and
 * starts the call. AttesaFineInvio then polls the modem, and EsitoInvio hands the ending to the
 * engine's StradaFax object. The counters and flags of the watch are members, shared by these
 * steps and reset before each call starts.
 */
#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/PreparazioneFax.h"
#include "engine/channels/SorveglianzaFax.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ApiAvanzate.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"

#include <exception>
#include <functional>

using SorveglianzaFax::Fine;

namespace {

const QString routine = QStringLiteral("InviaDocumentoViaModem");

// The send's last steps on any ending once the engine was found free: the page folder goes; after a failure
// half-way the batch is emptied too, so that no fax stays held by a call that never started.
class FineInvio {
public:
    // The callbacks capture references to locals and parameters of the send, so the object must
    // not outlive that function.
    FineInvio(std::function<void()> cartella, std::function<void()> batch)
        : m_cartella(std::move(cartella)), m_batch(std::move(batch))
    {
    }
    ~FineInvio()
    {
        // Destructors are noexcept by default: an exception escaping here would end the program.
        try {
            // Comparing with the count taken at construction tells a failure that began since then
            // from one already under way. Built at 0 and destroyed at 1, it empties the batch;
            // after an ordinary return the counts match and the batch is left to the code that
            // returned.
            if (std::uncaught_exceptions() > m_eccezioni)
                m_batch();
            m_cartella();
        } catch (...) {
            // the failure that unwinds the send is the one reported
        }
    }
    FineInvio(const FineInvio&) = delete;
    FineInvio& operator=(const FineInvio&) = delete;

private:
    std::function<void()> m_cartella;
    std::function<void()> m_batch;
    int m_eccezioni = std::uncaught_exceptions();
};

} // namespace

// An empty number means the document's own. False covers a refusal, a failed call and an
// exception; the document's state and the log tell them apart.
bool CDatiFaxModem::InviaFaxModem(const QString& NumeroFaxDestinatario)
{
    const std::shared_ptr<MotoreFax> motore = Motore();
    ObjDocumento* documento = Container_ObjDocumento();
    // A busy engine is refused before any guard exists, so this ending leaves the page folder and
    // the batch untouched, as another operation may be using them.
    if (!motore || !documento || OccupatoGuard::Rifiuta(*motore, routine))
        return false;
    try {
        return InviaFaxModemOccupato(*motore, *documento, NumeroFaxDestinatario);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiFaxModem"), QStringLiteral("InviaFaxModem"), errore);
    }
    return false;
}

bool CDatiFaxModem::InviaFaxModemOccupato(MotoreFax& motore, ObjDocumento& documento,
                                          const QString& NumeroFaxDestinatario)
{
    // Declared before the clean-up object and so destroyed after it: the page folder is deleted
    // while the engine is still marked busy, and the exit line comes last.
    OccupatoGuard occupato(motore, routine);
    ColFaxInTrasm& batch = *motore.ListaFax()->FaxInTrasm();
    CProprietaFax& proprieta = *motore.ProprietaFax();
    const FineInvio fine(
        [&] {
            // An empty path must not reach the folder removal.
            const QString cartella = documento.FileDiServizio(QStringLiteral("TmpVelSrv"), documento.IdDocumento());
            if (!cartella.isEmpty())
                Percorsi::RimuoviCartella(cartella);
        },
        [&] { batch.RemoveAllDocument(); });

    // The document has not been added yet, so anything counted here belongs to another send. The
    // batch is left as it is.
    if (batch.CountDocumenti() > 0) {
        motore.EventoLog(routine + QStringLiteral("> Nella lista dei fax in uscita sono presenti '%1' documenti")
                                       .arg(batch.CountDocumenti()),
                         lgmAvviso);
        return false;
    }
    // an engine started without looking for the modem looks for it at its first fax
    if (!motore.Strada().FaxModemCorrente()) {
        bool trovato = false;
        motore.InizializzaAppFaxModem(trovato);
    }
    // With no modem the state is taken as 0, which the test below refuses along with everything
    // except 1 and 3.
    const qint32 stato = motore.Strada().FaxModemCorrente() ? motore.Strada().FaxModemCorrente()->DeviceState() : 0;
    if (stato != 1 && stato != 3) {
        motore.EventoLog(routine + QStringLiteral("> FaxMan Jr risulta essere nel codice di stato: '%1'").arg(stato),
                         lgmInformazione);
        return false;
    }
    documento.setOraDocumentoInUscita(VbDate::Now());
    // A number given by the caller wins over the one stored in the document.
    const QString numero = NumeroFaxDestinatario.isEmpty() ? NumeroFax()->NumeroEsteso(true) : NumeroFaxDestinatario;
    if (numero.isEmpty()) {
        const QString riga = routine + QStringLiteral("> Numero fax non specificato");
        motore.EventoLog(riga, lgmErrore);
        documento.LogDocumento()->EventoLog(riga, lgmErrore);
        documento.setErroreDocumento(QStringLiteral("Numero fax non specificato"));
        motore.GeneraObjDocumentoError(od_NumeroFaxNonImpostato, &documento);
        return false;
    }
    // The modem can be present and ready while the service is marked unavailable, so one more
    // search is made before giving up.
    if (!proprieta.ServizioFaxDisponibile()) {
        bool trovato = false;
        motore.InizializzaAppFaxModem(trovato);
    }
    if (!proprieta.ServizioFaxDisponibile()) {
        motore.EventoLog(routine + QStringLiteral("> Servizio fax non disponibile"), lgmAvviso);
        return false;
    }
    // From here every ending must empty the batch, or the next send would be refused for a
    // document still waiting. shared_from_this needs a document already owned by a shared_ptr.
    batch.AddDocumento(documento.shared_from_this());
    bool blnSospendiServizio = false;
    {
        // The busy flag is lowered while listeners run, because engine operations they may call
        // refuse a busy engine. The block's end raises it again.
        ServerLibero libero(motore);
        motore.GeneraObjDocumentoSelezionato(&documento, blnSospendiServizio);
    }
    if (blnSospendiServizio) {
        // A listener asked to stop: this switches off the modem service itself and not just this
        // document, and it stays off after the return.
        proprieta.setServizioFaxModemAttivo(false);
        batch.RemoveAllDocument();
        return false;
    }
    {
        // Making pages refuses a busy engine, hence the lowered flag; the images below need it
        // too, once for each page.
        ServerLibero libero(motore);
        documento.Pagine()->CreaPagine();
    }
    QStringList immagini;
    for (const auto& pagina : *documento.Pagine()) {
        {
            ServerLibero libero(motore);
            pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, true, true,
                                       true, true, true);
        }
        // Collected in page order, which is the order handed on for the fax.
        immagini << pagina->FileImmagine();
    }
    ObjFaxModem& modem = *motore.Strada().FaxModemCorrente();
    // The line access code is worked out from the stored number's prefixes, even when the caller
    // gave another number, and is put in front of it.
    PreparazioneFax::Prepara(modem,
                             proprieta.AccessoLinea(NumeroFax()->PrefissoInternazionale(), NumeroFax()->PrefissoLocale())
                                 + numero,
                             m_classeTrasmissione, immagini, motore.PercorsoApplicazione(), proprieta.DeviceInit(),
                             proprieta.DeviceReset());
    const QString riga = routine + QStringLiteral("> Inizio invio fax. Numero composto: '%1'").arg(modem.FaxNumber());
    motore.EventoLog(riga, lgmInformazione);
    documento.LogDocumento()->EventoLog(riga, lgmInformazione);
    // Cleared before the call starts, as values left by the previous send would distort this one:
    // a blocked flag still set would be passed on to the judgement of the ending.
    m_intUltimoDeviceState = 0;
    m_intUltimoPageCompleted = 0;
    m_lngUltimoCurrentStatus = 0;
    m_bytCicliTrascorsiFax = 0;
    m_blnFaxBloccato = false;
    m_blnAnnullaFaxModem = false;
    modem.SendFax();
    return AttesaFineInvio(motore);
}

// Polls every three seconds until the modem leaves state 2 or the count of idle polls reaches 20.
bool CDatiFaxModem::AttesaFineInvio(MotoreFax& motore)
{
    const ColFaxInTrasm& batch = *motore.ListaFax()->FaxInTrasm();
    const auto logBatch = [&](const QString& riga, LogTipiEventi tipo) {
        motore.EventoLog(riga, tipo);
        batch.ScriviTuttiLog(riga, tipo);
    };
    for (;;) {
        // A wait function set from outside replaces the real pause, which lets tests change the
        // modem between polls without delay.
        if (m_attesa)
            m_attesa(3000);
        else
            ApiAvanzate::Wait(3000);
        ObjFaxModem& modem = *motore.Strada().FaxModemCorrente();
        SorveglianzaFax::Osserva(modem, m_intUltimoDeviceState, m_intUltimoPageCompleted, m_lngUltimoCurrentStatus,
                                 m_bytCicliTrascorsiFax);
        // At exactly 15 idle polls, about 45 seconds, the call is cancelled once; at 20, about a
        // minute, it is abandoned. Counts 16 to 19 go on as ordinary polls and give the modem time
        // to react to the cancel.
        if (m_bytCicliTrascorsiFax == 15 || m_bytCicliTrascorsiFax >= 20) {
            const bool resettato = m_bytCicliTrascorsiFax >= 20;
            for (const QString& r : SorveglianzaFax::RigheBlocco(modem, QString(), resettato))
                motore.EventoLog(r, lgmErrore);
            for (const QString& r : SorveglianzaFax::RigheBlocco(modem, QString(), resettato))
                batch.ScriviTuttiLog(r, lgmErrore);
            if (!resettato) {
                modem.CancelFax();
                m_blnFaxBloccato = true;
                // The loop goes on after the cancel, since the line may take a few polls to free.
                // The flag set above makes a later end count as blocked.
                continue;
            }
            // The failure is recorded before the modem is searched for again.
            motore.Strada().InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
            bool trovato = false;
            motore.InizializzaAppFaxModem(trovato);
            m_bytCicliTrascorsiFax = 0;
            return false;
        }
        logBatch(SorveglianzaFax::RigaStato(modem), lgmInformazione);
        // State 2 is a call still under way; any other state ends the wait.
        if (modem.DeviceState() != 2)
            return EsitoInvio(motore, modem);
        const qint32 stato = modem.CurrentStatus();
        // Listeners receive the cancel flag by reference and can set it here.
        motore.GeneraObjVelmoraAvanzamentoFaxModem(stato, modem.CurrentStatusDesc(), batch.CountPagine(),
                                                   batch.PaginaInTrasmissione(), batch.PaginaRelativaCorrente(0),
                                                   StradaFax::CalcolaPercentualePagina(stato),
                                                   batch.DocumentoRelativoCorrente(0), m_blnAnnullaFaxModem);
        // The flag stays set, so the cancel is repeated at each ordinary poll until the modem
        // leaves state 2; the loop then ends through EsitoInvio.
        if (m_blnAnnullaFaxModem) {
            logBatch(SorveglianzaFax::RigaAnnullamento(), lgmAvviso);
            modem.CancelFax();
        }
    }
}

// Turns the ending into one call on the engine's StradaFax object. True is returned for a
// completed fax alone.
bool CDatiFaxModem::EsitoInvio(MotoreFax& motore, const ObjFaxModem& modem)
{
    const qint32 pagineBatch = motore.ListaFax()->FaxInTrasm()->CountPagine();
    bool ricrea = false;
    switch (SorveglianzaFax::Esito(modem, m_blnFaxBloccato, m_blnAnnullaFaxModem, pagineBatch, true)) {
    case Fine::Bloccato:
        motore.Strada().InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
        break;
    case Fine::Annullato:
        motore.Strada().AnnullaFaxModem();
        break;
    // These endings do not count as a valid attempt, hence the false argument, and the modem is
    // searched for again afterwards.
    case Fine::ModemPerso:
    case Fine::Incompleto:
        motore.Strada().InvioFaxFallito(false, QString());
        ricrea = true;
        break;
    // Also not a valid attempt, but the modem itself is working and is kept.
    case Fine::NessunaRisposta:
        motore.Strada().InvioFaxFallito(false, QString());
        break;
    case Fine::Errore:
        motore.Strada().InvioFaxFallito(true, QString());
        break;
    case Fine::Completato:
        motore.Strada().InvioFaxCompletato();
        return true;
    }
    if (ricrea) {
        bool trovato = false;
        motore.InizializzaAppFaxModem(trovato);
    }
    return false;
}
