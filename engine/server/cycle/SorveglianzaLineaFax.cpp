#include "engine/server/cycle/SorveglianzaLineaFax.h"

#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/SorveglianzaFax.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/BloccoCiclo.h"

using SorveglianzaFax::Fine;

bool SorveglianzaLineaFax::Attiva() const
{
    const CProprietaFax* fax = m_engine.m_objProprietaFax.get();
    return fax && fax->ServizioFaxModemAbilitato() && m_engine.m_colListaFax
           && m_engine.m_colListaFax->FaxInTrasm()->CountDocumenti() > 0;
}

ObjFaxModem* SorveglianzaLineaFax::Modem() const
{
    return m_engine.FaxModemCorrente();
}

void SorveglianzaLineaFax::Log(const QString& testo, LogTipiEventi tipo) const
{
    m_engine.EventoLog(testo, tipo);
    m_engine.m_colListaFax->FaxInTrasm()->ScriviTuttiLog(testo, tipo);
}

void SorveglianzaLineaFax::FotografiaLinea()
{
    ObjFaxModem* modem = Attiva() ? Modem() : nullptr;
    if (!modem)
        return;
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    SorveglianzaFax::Osserva(*modem, dati.intUltimoDeviceState, dati.intUltimoPageCompleted,
                             dati.lngUltimoCurrentStatus, dati.bytCicliTrascorsiFax);
    if (modem->CurrentStatus() > 12)
        dati.blnTentativoInvioFaxValido = true;
}

void SorveglianzaLineaFax::SorveglianzaLinea()
{
    if (!Attiva())
        return;
    BloccoCiclo blocco(m_engine);
    ObjFaxModem* modem = Modem();
    if (!modem)
        return;
    const quint8 cicli = m_engine.DatiCiclo().bytCicliTrascorsiFax;
    if (cicli == 15 || cicli >= 20) {
        Bloccata(*modem);
        return;
    }
    Log(SorveglianzaFax::RigaStato(*modem), lgmInformazione);
    if (modem->DeviceState() == 2)
        InChiamata(*modem);
    else
        Esito(*modem);
}

void SorveglianzaLineaFax::Bloccata(ObjFaxModem& modem)
{
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    const bool resettato = dati.bytCicliTrascorsiFax != 15;
    const QString ciclo = QStringLiteral(" Ciclo %1.").arg(dati.bytCicliTrascorsiFax);
    for (const QString& riga : SorveglianzaFax::RigheBlocco(modem, ciclo, resettato))
        m_engine.EventoLog(riga, lgmErrore);
    for (const QString& riga : SorveglianzaFax::RigheBlocco(modem, ciclo, resettato))
        m_engine.m_colListaFax->FaxInTrasm()->ScriviTuttiLog(riga, lgmErrore);
    if (!resettato) {
        modem.CancelFax();
        dati.blnFaxBloccato = true;
        return;
    }
    m_engine.InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
    RicreaComponente();
}

void SorveglianzaLineaFax::InChiamata(ObjFaxModem& modem)
{
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    const ColFaxInTrasm& batch = *m_engine.m_colListaFax->FaxInTrasm();
    if (ObjDocumento* documento = batch.DocumentoRelativoCorrente(0); !documento) {
        m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> Impossibile determinare il documento in trasmissione. "
                                          "PaginaRelativaCorrente = '%1'")
                               .arg(batch.PaginaRelativaCorrente(0)),
                           lgmErrore);
    } else {
        const qint32 stato = modem.CurrentStatus();
        m_engine.GeneraObjVelmoraAvanzamentoFaxModem(stato, modem.CurrentStatusDesc(), batch.CountPagine(),
                                                     batch.PaginaInTrasmissione(), batch.PaginaRelativaCorrente(0),
                                                     ObjVelmora::CalcolaPercentualePagina(stato), documento,
                                                     dati.blnAnnullaFaxModem);
    }
    if (dati.blnAnnullaFaxModem) {
        Log(SorveglianzaFax::RigaAnnullamento(), lgmAvviso);
        modem.CancelFax();
    }
}

void SorveglianzaLineaFax::Esito(ObjFaxModem& modem)
{
    const DatiCicloInterno& dati = m_engine.DatiCiclo();
    const qint32 pagineBatch = m_engine.m_colListaFax->FaxInTrasm()->CountPagine();
    switch (SorveglianzaFax::Esito(modem, dati.blnFaxBloccato, dati.blnAnnullaFaxModem, pagineBatch, false)) {
    case Fine::Bloccato:
        m_engine.InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
        break;
    case Fine::Annullato:
        m_engine.AnnullaFaxModem();
        break;
    case Fine::ModemPerso:
        m_engine.InvioFaxFallito(true, QString());
        RicreaComponente();
        break;
    case Fine::NessunaRisposta:
        m_engine.InvioFaxFallito(dati.blnTentativoInvioFaxValido, QString());
        break;
    case Fine::Errore:
        m_engine.InvioFaxFallito(true, QString());
        break;
    case Fine::Completato:
        m_engine.InvioFaxCompletato();
        break;
    case Fine::Incompleto: {
        const QString testo = QStringLiteral("Pagine inviate %1 su %2").arg(modem.PagesCompleted()).arg(pagineBatch);
        m_engine.InvioFaxFallito(true, testo);
        RicreaComponente();
        break;
    }
    }
}

void SorveglianzaLineaFax::RicreaComponente()
{
    bool trovato = false;
    m_engine.InizializzaAppFaxModem(trovato);
}
