#include "common/Percorsi.h"
#include "components/email/ObjEmailServer.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/PreparazioneFax.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/SorveglianzaLineaFax.h"
#include "engine/server/cycle/TurnoFax.h"

#include <QCoreApplication>
#include <vector>

// Turn 2: the next fax, as page images published for the internet-fax service or through the fax modem.
class TurnoFaxVelmora final : public TurnoFax {
public:
    explicit TurnoFaxVelmora(ObjVelmora& engine) : m_engine(engine), m_sorveglianza(engine) {}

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

    ObjVelmora& m_engine;
    SorveglianzaLineaFax m_sorveglianza;
};

TurnoFaxVelmora::Documenti TurnoFaxVelmora::Batch() const
{
    const ColFaxInTrasm& batch = *m_engine.m_colListaFax->FaxInTrasm();
    return {batch.begin(), batch.end()};
}

void TurnoFaxVelmora::Turno()
{
    CProprietaFax* fax = m_engine.m_objProprietaFax.get();
    if (!fax || !m_engine.m_colListaFax)
        return;
    BloccoCiclo blocco(m_engine);
    if (fax->CreaSoloImmagini())
        PercorsoSoloImmagini(*fax);
    else
        PercorsoModem(*fax);
}

bool TurnoFaxVelmora::BatchOccupato()
{
    const qint32 quanti = m_engine.m_colListaFax->FaxInTrasm()->CountDocumenti();
    if (quanti == 0)
        return false;
    m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> Sono presenti '%1' nella lista di uscita dei fax").arg(quanti),
                       lgmInformazione);
    return true;
}

bool TurnoFaxVelmora::LineaLibera() const
{
    const CProprietaRAS* ras = m_engine.m_objProprietaRAS.get();
    const ObjEmailServer* server = m_engine.m_objAppEmailServer.get();
    if ((ras && ras->ConnessioneLAN()) || !server)
        return true;
    const enmStatoServer stato = server->StatoServer();
    return stato == esssPronto || stato == esssDisconnesso || stato == esssErrore;
}

void TurnoFaxVelmora::PercorsoModem(CProprietaFax& fax)
{
    if (BatchOccupato())
        return;
    if (!LineaLibera())
        return;
    const std::shared_ptr<ObjDocumento> scelto = SelezioneDocumento(m_engine).DeterminaDocumentoDaFaxare();
    if (!scelto) {
        m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> Nessun documento da inviare via fax"), lgmInformazione);
        fax.setErroreVelmora(ovl_NessunDocumentoFax);
        return;
    }
    if (!fax.ServizioFaxDisponibile()) {
        bool trovato = false;
        m_engine.InizializzaAppFaxModem(trovato);
    }
    if (!fax.ServizioFaxDisponibile()) {
        m_engine.EventoLog(QStringLiteral("TimerEvent> Servizio fax non disponibile"), lgmAvviso);
        fax.setErroreVelmora(ovl_ServizioFaxNonDisponibile);
        return;
    }
    if (!DispositivoLibero())
        return;
    m_engine.AccodaFaxInTrasmissione(scelto->DatiFaxModem()->NumeroFax()->NumeroEsteso(true));
    if (!Selezione(fax))
        return;
    try {
        CreaImmagini(vlifAutoImageFormat, true);
        PreparaChiamata(*scelto, fax);
    } catch (...) {
        // a batch left without its call would be settled by the watch from the modem's last call
        CancellaCartellePagine();
        m_engine.m_colListaFax->FaxInTrasm()->RemoveAllDocument();
        throw;
    }
    if (!m_engine.RichiestoShutdown())
        Chiama();
    CancellaCartellePagine();
    if (m_engine.RichiestoShutdown())
        m_engine.m_colListaFax->FaxInTrasm()->RemoveAllDocument();
}

bool TurnoFaxVelmora::DispositivoLibero()
{
    const ObjFaxModem* modem = m_engine.FaxModemCorrente();
    const qint32 stato = modem ? modem->DeviceState() : 0;
    if (stato == 1 || stato == 3)
        return true;
    m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> FaxMan Jr risulata essere nel codice di stato: '%1'")
                           .arg(stato),
                       lgmInformazione);
    return false;
}

void TurnoFaxVelmora::PreparaChiamata(ObjDocumento& scelto, const CProprietaFax& fax)
{
    ObjFaxModem& modem = *m_engine.FaxModemCorrente();
    QStringList immagini;
    qint32 classe = 0;
    for (const auto& documento : Batch()) {
        for (const auto& pagina : *documento->Pagine())
            immagini << pagina->FileImmagine();
        classe = documento->DatiFaxModem()->ClasseTrasmissione();
    }
    CNumeroFax& numero = *scelto.DatiFaxModem()->NumeroFax();
    PreparazioneFax::Prepara(modem,
                             fax.AccessoLinea(numero.PrefissoInternazionale(), numero.PrefissoLocale())
                                 + numero.NumeroEsteso(true),
                             classe, immagini, m_engine.PercorsoApplicazione(), fax.DeviceInit(), fax.DeviceReset());
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    dati.intUltimoDeviceState = 0;
    dati.intUltimoPageCompleted = 0;
    dati.lngUltimoCurrentStatus = 0;
    dati.bytCicliTrascorsiFax = 0;
    dati.blnAnnullaFaxModem = false;
    dati.blnFaxBloccato = false;
    dati.blnTentativoInvioFaxValido = false;
}

void TurnoFaxVelmora::Chiama()
{
    ObjFaxModem& modem = *m_engine.FaxModemCorrente();
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    const QString riga = QStringLiteral("TimerEvent> Inizio invio fax. Numero composto: '%1'").arg(modem.FaxNumber());
    m_engine.EventoLog(riga, lgmInformazione);
    m_engine.m_colListaFax->FaxInTrasm()->ScriviTuttiLog(riga, lgmInformazione);
    modem.SendFax();
    emit m_engine.ObjVelmoraInizializzaFaxModem(modem.CurrentStatus(), modem.CurrentStatusDesc(),
                                                dati.blnAnnullaFaxModem);
    if (dati.blnAnnullaFaxModem)
        modem.CancelFax();
}

bool TurnoFaxVelmora::Selezione(CProprietaFax& fax)
{
    for (const auto& documento : Batch()) {
        bool blnSospendiServizio = false;
        {
            ServerLibero libero(m_engine.Documenti());
            m_engine.GeneraObjDocumentoSelezionato(documento.get(), blnSospendiServizio);
        }
        if (!blnSospendiServizio)
            continue;
        fax.setServizioFaxModemAttivo(false);
        m_engine.EventoLog(QStringLiteral("TimerEvent> Servizio fax sospeso dall'utente"), lgmAvviso);
        fax.setErroreVelmora(ovl_ServizioFaxModemSospeso);
        m_engine.m_colListaFax->FaxInTrasm()->RemoveAllDocument();
        return false;
    }
    return true;
}

void TurnoFaxVelmora::CreaImmagini(enmImageFormat formato, bool adattaFaxPerFileFmf)
{
    for (const auto& documento : Batch()) {
        {
            ServerLibero libero(m_engine.Documenti());
            documento->Pagine()->CreaPagine();
        }
        for (const auto& pagina : *documento->Pagine()) {
            {
                ServerLibero libero(m_engine.Documenti());
                pagina->CreaImmaginePagina(formato, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, adattaFaxPerFileFmf,
                                           true, true, true, true);
            }
            if (m_engine.ModoAsincrono())
                QCoreApplication::processEvents();
        }
    }
}

void TurnoFaxVelmora::CancellaCartellePagine()
{
    for (const auto& documento : Batch()) {
        const QString cartella = documento->FileDiServizio(QStringLiteral("TmpVelSrv"), documento->IdDocumento());
        if (!cartella.isEmpty())
            Percorsi::RimuoviCartella(cartella);
    }
}

void TurnoFaxVelmora::PercorsoSoloImmagini(CProprietaFax& fax)
{
    if (BatchOccupato())
        return;
    const std::shared_ptr<ObjDocumento> scelto = SelezioneDocumento(m_engine).DeterminaDocumentoDaFaxare();
    if (!scelto)
        return;
    m_engine.AccodaFaxInTrasmissione(scelto->DatiFaxModem()->NumeroFax()->NumeroEsteso(true));
    if (!Selezione(fax))
        return;
    CreaImmagini(fax.FormatoImmagini(), false);
    if (!m_engine.RichiestoShutdown()) {
        for (const auto& documento : Batch()) {
            m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> Invio fax simulato per il documento '%1'")
                                   .arg(documento->IdDocumento()),
                               lgmInformazione);
            documento->LogDocumento()->EventoLog(
                QStringLiteral("La simulazione di invio fax del documento è stata completata correttamente"),
                lgmInformazione);
            {
                ServerLibero libero(m_engine.Documenti());
                emit m_engine.ObjVelmoraImmaginiDocumentoCreate(documento.get());
            }
            documento->DatiFaxModem()->setPagineInviate(documento->Pagine()->CountPagine());
            ServerLibero libero(m_engine.Documenti());
            documento->SpostaDocumentoIn(vlsdInConferma);
        }
        ServerLibero libero(m_engine.Documenti());
        emit m_engine.ObjVelmoraDocumentiPubblicati(vltdFax);
    }
    CancellaCartellePagine();
    m_engine.m_colListaFax->FaxInTrasm()->RemoveAllDocument();
}

std::unique_ptr<TurnoFax> TurnoFax::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoFaxVelmora>(engine);
}
