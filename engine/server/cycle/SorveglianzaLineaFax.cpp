/*
 * Follows the fax call in progress and closes it, using readings and flags kept in
 * DatiCicloInterno. FotografiaLinea refreshes the last readings and the count of ticks without
 * change; SorveglianzaLinea then uses that count to choose between handling a stall, reporting
 * progress and settling the outcome. The snapshot must come before the passes of its tick, which
 * may be several and see the same count. Results are handed to Strada(), which completes, fails or
 * cancels the batch.
 */
#include "engine/server/cycle/SorveglianzaLineaFax.h"

#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/SorveglianzaFax.h"
#include "engine/channels/StradaFax.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/DatiCicloInterno.h"

using SorveglianzaFax::Fine;

// The tests run from pointer to use, so a missing properties object or fax list reads as inactive.
// The other methods use ListaFax() unchecked and rely on this having passed.
bool SorveglianzaLineaFax::Attiva() const
{
    const CProprietaFax* fax = m_motore.ProprietaFax();
    return fax && fax->ServizioFaxModemAbilitato() && m_motore.ListaFax()
           && m_motore.ListaFax()->FaxInTrasm()->CountDocumenti() > 0;
}

ObjFaxModem* SorveglianzaLineaFax::Modem() const
{
    return m_motore.Strada().FaxModemCorrente();
}

void SorveglianzaLineaFax::Log(const QString& testo, LogTipiEventi tipo) const
{
    m_motore.EventoLog(testo, tipo);
    m_motore.ListaFax()->FaxInTrasm()->ScriviTuttiLog(testo, tipo);
}

void SorveglianzaLineaFax::FotografiaLinea()
{
    ObjFaxModem* modem = Attiva() ? Modem() : nullptr;
    if (!modem)
        return;
    SorveglianzaFax::Osserva(*modem, m_dati.intUltimoDeviceState, m_dati.intUltimoPageCompleted,
                             m_dati.lngUltimoCurrentStatus, m_dati.bytCicliTrascorsiFax);
    // The flag is only raised here, not lowered: one reading above 12, say 13, is enough even if
    // the status drops back later. Esito uses it to decide whether a call with no answer counts as
    // an attempt.
    if (modem->CurrentStatus() > 12)
        m_dati.blnTentativoInvioFaxValido = true;
}

void SorveglianzaLineaFax::SorveglianzaLinea()
{
    // Asked before the lock is taken, so an idle line causes no busy and free events.
    if (!Attiva())
        return;
    BloccoCiclo blocco(m_motore);
    ObjFaxModem* modem = Modem();
    if (!modem)
        return;
    const quint8 cicli = m_dati.bytCicliTrascorsiFax;
    // Exactly 15 unchanged ticks cancel the call. From 16 to 19 the normal path below goes on,
    // giving the modem time to leave the call, and from 20 the call is given up.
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
    const bool resettato = m_dati.bytCicliTrascorsiFax != 15;
    const QString ciclo = QStringLiteral(" Ciclo %1.").arg(m_dati.bytCicliTrascorsiFax);
    for (const QString& riga : SorveglianzaFax::RigheBlocco(modem, ciclo, resettato))
        m_motore.EventoLog(riga, lgmErrore);
    for (const QString& riga : SorveglianzaFax::RigheBlocco(modem, ciclo, resettato))
        m_motore.ListaFax()->FaxInTrasm()->ScriviTuttiLog(riga, lgmErrore);
    // The cancel settles nothing yet: the batch stays, and blnFaxBloccato makes Esito treat the
    // end of the call as a block once the modem leaves it.
    if (!resettato) {
        modem.CancelFax();
        m_dati.blnFaxBloccato = true;
        return;
    }
    // The modem is still in the call, so the failure is settled here without passing through
    // Esito. Making the component again comes last, and `modem` is not used after it.
    m_motore.Strada().InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
    RicreaComponente();
}

void SorveglianzaLineaFax::InChiamata(ObjFaxModem& modem)
{
    const ColFaxInTrasm& batch = *m_motore.ListaFax()->FaxInTrasm();
    // No document holds the current page when the modem reports one past the end of the batch.
    // Progress is then skipped, but the cancel check below still runs.
    if (ObjDocumento* documento = batch.DocumentoRelativoCorrente(0); !documento) {
        m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> Impossibile determinare il documento in trasmissione. "
                                          "PaginaRelativaCorrente = '%1'")
                               .arg(batch.PaginaRelativaCorrente(0)),
                           lgmErrore);
    } else {
        const qint32 stato = modem.CurrentStatus();
        m_motore.GeneraObjVelmoraAvanzamentoFaxModem(stato, modem.CurrentStatusDesc(), batch.CountPagine(),
                                                     batch.PaginaInTrasmissione(), batch.PaginaRelativaCorrente(0),
                                                     StradaFax::CalcolaPercentualePagina(stato), documento,
                                                     m_dati.blnAnnullaFaxModem);
    }
    // Read after the event because the client can set the flag during it, so the cancel acts in
    // the same pass. The flag stays set, and CancelFax is repeated at each pass until the modem
    // leaves the call.
    if (m_dati.blnAnnullaFaxModem) {
        Log(SorveglianzaFax::RigaAnnullamento(), lgmAvviso);
        modem.CancelFax();
    }
}

void SorveglianzaLineaFax::Esito(ObjFaxModem& modem)
{
    const qint32 pagineBatch = m_motore.ListaFax()->FaxInTrasm()->CountPagine();
    switch (SorveglianzaFax::Esito(modem, m_dati.blnFaxBloccato, m_dati.blnAnnullaFaxModem, pagineBatch, false)) {
    case Fine::Bloccato:
        m_motore.Strada().InvioFaxFallito(true, SorveglianzaFax::TestoProtocollo());
        break;
    case Fine::Annullato:
        m_motore.Strada().AnnullaFaxModem();
        break;
    case Fine::ModemPerso:
        m_motore.Strada().InvioFaxFallito(true, QString());
        RicreaComponente();
        break;
    case Fine::NessunaRisposta:
        // A call that got no answer counts as an attempt only if the status had gone beyond 12;
        // otherwise the fax can be tried again without using one up.
        m_motore.Strada().InvioFaxFallito(m_dati.blnTentativoInvioFaxValido, QString());
        break;
    case Fine::Errore:
        m_motore.Strada().InvioFaxFallito(true, QString());
        break;
    case Fine::Completato:
        m_motore.Strada().InvioFaxCompletato();
        break;
    case Fine::Incompleto: {
        // With 1 page sent out of 2 the error text reads "Pagine inviate 1 su 2".
        const QString testo = QStringLiteral("Pagine inviate %1 su %2").arg(modem.PagesCompleted()).arg(pagineBatch);
        m_motore.Strada().InvioFaxFallito(true, testo);
        RicreaComponente();
        break;
    }
    }
}

void SorveglianzaLineaFax::RicreaComponente()
{
    // The answer is not read: both public methods test Modem() for null before they use it.
    bool trovato = false;
    m_motore.InizializzaAppFaxModem(trovato);
}
