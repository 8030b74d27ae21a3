#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/PreparazioneFax.h"
#include "engine/channels/SorveglianzaFax.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ApiAvanzate.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <exception>
#include <functional>

using SorveglianzaFax::Fine;

namespace {

const QString routine = QStringLiteral("InviaDocumentoViaModem");

// The send's last steps on any ending once the engine was found free: the page folder goes; after a failure
// half-way the batch is emptied too, so that no fax stays held by a call that never started.
class FineInvio {
public:
    FineInvio(std::function<void()> cartella, std::function<void()> batch)
        : m_cartella(std::move(cartella)), m_batch(std::move(batch))
    {
    }
    ~FineInvio()
    {
        try {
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

bool CDatiFaxModem::InviaFaxModem(const QString& NumeroFaxDestinatario)
{
    ObjVelmora* engine = Container_ObjVelmora();
    ObjDocumento* documento = Container_ObjDocumento();
    if (!engine || !documento || OccupatoGuard::Rifiuta(engine->Documenti(), routine))
        return false;
    try {
        return InviaFaxModemOccupato(*engine, *documento, NumeroFaxDestinatario);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiFaxModem"), QStringLiteral("InviaFaxModem"), errore);
    }
    return false;
}

bool CDatiFaxModem::InviaFaxModemOccupato(ObjVelmora& engine, ObjDocumento& documento,
                                          const QString& NumeroFaxDestinatario)
{
    OccupatoGuard occupato(engine.Documenti(), routine);
    ColFaxInTrasm& batch = *engine.m_colListaFax->FaxInTrasm();
    CProprietaFax& proprieta = *engine.m_objProprietaFax;
    const FineInvio fine(
        [&] {
            const QString cartella = documento.FileDiServizio(QStringLiteral("TmpVelSrv"), documento.IdDocumento());
            if (!cartella.isEmpty())
                Percorsi::RimuoviCartella(cartella);
        },
        [&] { batch.RemoveAllDocument(); });

    if (batch.CountDocumenti() > 0) {
        engine.EventoLog(routine + QStringLiteral("> Nella lista dei fax in uscita sono presenti '%1' documenti")
                                       .arg(batch.CountDocumenti()),
                         lgmAvviso);
        return false;
    }
    // an engine started without looking for the modem looks for it at its first fax
    if (!engine.FaxModemCorrente()) {
        bool trovato = false;
        engine.InizializzaAppFaxModem(trovato);
    }
    const qint32 stato = engine.FaxModemCorrente() ? engine.FaxModemCorrente()->DeviceState() : 0;
    if (stato != 1 && stato != 3) {
        engine.EventoLog(routine + QStringLiteral("> FaxMan Jr risulta essere nel codice di stato: '%1'").arg(stato),
                         lgmInformazione);
        return false;
    }
    documento.setOraDocumentoInUscita(VbDate::Now());
    const QString numero = NumeroFaxDestinatario.isEmpty() ? NumeroFax()->NumeroEsteso(true) : NumeroFaxDestinatario;
    if (numero.isEmpty()) {
        const QString riga = routine + QStringLiteral("> Numero fax non specificato");
        engine.EventoLog(riga, lgmErrore);
        documento.LogDocumento()->EventoLog(riga, lgmErrore);
        documento.setErroreDocumento(QStringLiteral("Numero fax non specificato"));
        engine.GeneraObjDocumentoError(od_NumeroFaxNonImpostato, &documento);
        return false;
    }
    if (!proprieta.ServizioFaxDisponibile()) {
        bool trovato = false;
        engine.InizializzaAppFaxModem(trovato);
    }
    if (!proprieta.ServizioFaxDisponibile()) {
        engine.EventoLog(routine + QStringLiteral("> Servizio fax non disponibile"), lgmAvviso);
        return false;
    }
    batch.AddDocumento(documento.shared_from_this());
    bool blnSospendiServizio = false;
    {
        ServerLibero libero(engine.Documenti());
        engine.GeneraObjDocumentoSelezionato(&documento, blnSospendiServizio);
    }
    if (blnSospendiServizio) {
        proprieta.setServizioFaxModemAttivo(false);
        batch.RemoveAllDocument();
        return false;
    }
    {
        ServerLibero libero(engine.Documenti());
        documento.Pagine()->CreaPagine();
    }
    QStringList immagini;
    for (const auto& pagina : *documento.Pagine()) {
        {
            ServerLibero libero(engine.Documenti());
            pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, true, true,
                                       true, true, true);
        }
        immagini << pagina->FileImmagine();
    }
    ObjFaxModem& modem = *engine.FaxModemCorrente();
    PreparazioneFax::Prepara(modem,
                             proprieta.AccessoLinea(NumeroFax()->PrefissoInternazionale(), NumeroFax()->PrefissoLocale())
                                 + numero,
                             m_classeTrasmissione, immagini, engine.PercorsoApplicazione(), proprieta.DeviceInit(),
                             proprieta.DeviceReset());
    const QString riga = routine + QStringLiteral("> Inizio invio fax. Numero composto: '%1'").arg(modem.FaxNumber());
    engine.EventoLog(riga, lgmInformazione);
    documento.LogDocumento()->EventoLog(riga, lgmInformazione);
    m_intUltimoDeviceState = 0;
    m_intUltimoPageCompleted = 0;
    m_lngUltimoCurrentStatus = 0;
    m_bytCicliTrascorsiFax = 0;
    m_blnFaxBloccato = false;
    m_blnAnnullaFaxModem = false;
    modem.SendFax();
    return AttesaFineInvio(engine);
}

bool CDatiFaxModem::AttesaFineInvio(ObjVelmora& engine)
{
    const ColFaxInTrasm& batch = *engine.m_colListaFax->FaxInTrasm();
    const auto logBatch = [&](const QString& riga, LogTipiEventi tipo) {
        engine.EventoLog(riga, tipo);
        batch.ScriviTuttiLog(riga, tipo);
    };
    for (;;) {
        if (m_attesa)
            m_attesa(3000);
        else
            ApiAvanzate::Wait(3000);
        ObjFaxModem& modem = *engine.FaxModemCorrente();
        SorveglianzaFax::Osserva(modem, m_intUltimoDeviceState, m_intUltimoPageCompleted, m_lngUltimoCurrentStatus,
                                 m_bytCicliTrascorsiFax);
        if (m_bytCicliTrascorsiFax == 15 || m_bytCicliTrascorsiFax >= 20) {
            const bool resettato = m_bytCicliTrascorsiFax >= 20;
            for (const QString& r : SorveglianzaFax::RigheBlocco(modem, QString(), resettato))
                engine.EventoLog(r, lgmErrore);
            for (const QString& r : SorveglianzaFax::RigheBlocco(modem, QString(), resettato))
                batch.ScriviTuttiLog(r, lgmErrore);
            if (!resettato) {
                modem.CancelFax();
                m_blnFaxBloccato = true;
                continue;
            }
            engine.InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
            bool trovato = false;
            engine.InizializzaAppFaxModem(trovato);
            m_bytCicliTrascorsiFax = 0;
            return false;
        }
        logBatch(SorveglianzaFax::RigaStato(modem), lgmInformazione);
        if (modem.DeviceState() != 2)
            return EsitoInvio(engine, modem);
        const qint32 stato = modem.CurrentStatus();
        engine.GeneraObjVelmoraAvanzamentoFaxModem(stato, modem.CurrentStatusDesc(), batch.CountPagine(),
                                                   batch.PaginaInTrasmissione(), batch.PaginaRelativaCorrente(0),
                                                   ObjVelmora::CalcolaPercentualePagina(stato),
                                                   batch.DocumentoRelativoCorrente(0), m_blnAnnullaFaxModem);
        if (m_blnAnnullaFaxModem) {
            logBatch(SorveglianzaFax::RigaAnnullamento(), lgmAvviso);
            modem.CancelFax();
        }
    }
}

bool CDatiFaxModem::EsitoInvio(ObjVelmora& engine, const ObjFaxModem& modem)
{
    const qint32 pagineBatch = engine.m_colListaFax->FaxInTrasm()->CountPagine();
    bool ricrea = false;
    switch (SorveglianzaFax::Esito(modem, m_blnFaxBloccato, m_blnAnnullaFaxModem, pagineBatch, true)) {
    case Fine::Bloccato:
        engine.InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
        break;
    case Fine::Annullato:
        engine.AnnullaFaxModem();
        break;
    case Fine::ModemPerso:
    case Fine::Incompleto:
        engine.InvioFaxFallito(false, QString());
        ricrea = true;
        break;
    case Fine::NessunaRisposta:
        engine.InvioFaxFallito(false, QString());
        break;
    case Fine::Errore:
        engine.InvioFaxFallito(true, QString());
        break;
    case Fine::Completato:
        engine.InvioFaxCompletato();
        return true;
    }
    if (ricrea) {
        bool trovato = false;
        engine.InizializzaAppFaxModem(trovato);
    }
    return false;
}
