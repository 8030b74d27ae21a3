/*
 * Sends the outcome of one document to an address through the engine's notification service and
 * records the result in the logs, on the document and through engine events. The public call
 * reduces a three-way result to a bool. The work runs in NotificaDocumentoEsito, which finds the
 * document and its engine, holds the engine's busy flags and hands over to notifica. A sent or
 * refused notice clears the document's mark and saves it; a failed one leaves the mark as it was.
 * The busy flag is shared engine state, so it is lowered around each save and raised again
 * afterwards.
 */
#include "engine/queues/CDatiNotifica.h"

#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/TestoNotifica.h"
#include "engine/queues/MotoreCode.h"

ObjDocumento* CDatiNotifica::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

// A null document drops the link; after that no engine is found and a notification ends as
// Fallita.
void CDatiNotifica::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

// Rifiutato and Fallita both come out as false, so a caller that must tell them apart needs
// NotificaDocumentoEsito.
bool CDatiNotifica::NotificaDocumento(const QString& NotificaUtente)
{
    return NotificaDocumentoEsito(NotificaUtente) == EsitoNotifica::Notificato;
}

CDatiNotifica::EsitoNotifica CDatiNotifica::NotificaDocumentoEsito(const QString& NotificaUtente)
{
    ObjDocumento* documento = Container_ObjDocumento();
    // The shared pointer is declared before ripristino and so is destroyed after it: the engine is
    // still alive when the destructor puts the flags back.
    const std::shared_ptr<MotoreCode> motore = documento ? MotoreCodeDi(*documento) : nullptr;
    if (!motore)
        return EsitoNotifica::Fallita;
    // A second notification is not queued while the engine is busy: it ends here as Fallita, with
    // the mark and flags untouched.
    if (motore->ServerOccupato()) {
        motore->EventoLog(QStringLiteral("NotificaDocumento> Server occupato"), lgmAvviso);
        return EsitoNotifica::Fallita;
    }
    motore->EventoLog(QStringLiteral("NotificaDocumento> Entra"), lgmInformazione);
    // The earlier value decides who announces the state: if an outer operation had already set the
    // internal flag, no state event is raised here and the flag stays set at the end.
    const bool interno = motore->ServerOccupatoInterno();
    motore->setServerOccupato(true);
    if (!interno) {
        motore->setServerOccupatoInterno(true);
        motore->GeneraObjVelmoraStatoServer();
    }
    // The busy flags come back on every way out, an exception's too.
    struct Ripristino {
        MotoreCode& motore;
        bool interno;
        ~Ripristino()
        {
            // Both flags are back before the event is raised, so a handler that asks for the state
            // finds the engine free.
            motore.setServerOccupatoInterno(interno);
            motore.setServerOccupato(false);
            if (!interno)
                motore.GeneraObjVelmoraStatoServer();
        }
    } ripristino{*motore, interno};

    // An address passed in serves this call only; the stored one is neither used nor changed.
    const QString indirizzo = NotificaUtente.isEmpty() ? m_indirizzoNotifica : NotificaUtente;
    const EsitoNotifica esito = notifica(*documento, *motore, indirizzo);
    motore->EventoLog(QStringLiteral("NotificaDocumento> Esce"), lgmInformazione);
    return esito;
}

CDatiNotifica::EsitoNotifica CDatiNotifica::notifica(ObjDocumento& documento, MotoreCode& motore,
                                                     const QString& indirizzo)
{
    const QString id = documento.IdDocumento();
    if (indirizzo.isEmpty()) {
        motore.EventoLog(QStringLiteral("NotificaDocumento> Indirizzo di notifica non impostatato. IdDocumento '") + id
                             + QLatin1Char('\''),
                         lgmAvviso);
        documento.EventoLogDocumento(
            QStringLiteral("Impossibile notificare l'esito del documento. Indirizzo di notifica non impostatato"), lgmAvviso);
        rifiuta(documento, motore);
        return EsitoNotifica::Rifiutato;
    }
    CProprietaNotifica* servizio = motore.ProprietaNotifica();
    // An open connection is reused. The second test is the one that decides, because LogOn's own
    // result is not looked at.
    if (!servizio->Connesso())
        servizio->LogOn();
    if (!servizio->Connesso()) {
        documento.EventoLogDocumento(QStringLiteral("Impossibile notificare l'esito del documento. Impossibile stabilire "
                                                    "una connessione con la centrale della posta interna"),
                                     lgmAvviso);
        return EsitoNotifica::Fallita;
    }
    // A fax is dated by the end of its transmission, any other document by the time it was
    // processed.
    const VbDate ora = documento.TipoDocumento() == vltdFax ? documento.DatiFaxModem()->OraFineTrasmissione()
                                                             : documento.OraDocumentoElaborato();
    const TestoNotifica testo = TestoNotifica::Componi(documento.StatoDocumento(), documento.TipoDocumento(),
                                                       documento.DescrizioneDocumento(), documento.ErroreDocumento(), ora);
    if (servizio->InviaNotifica(indirizzo, testo.Oggetto, testo.Testo)) {
        // The mark goes before the save, so the document is saved already unmarked. The busy flag
        // is down during the save and the event, then goes up again for the rest of the call,
        // until ripristino clears it.
        setNotificare(false);
        motore.setServerOccupato(false);
        documento.SalvaDocumento();
        const QString riga = QStringLiteral("NotificaDocumento> Documento '") + id + QStringLiteral("' notificato a '")
                             + SenzaCaratteriDiControllo(indirizzo) + QLatin1Char('\'');
        motore.EventoLog(riga, lgmInformazione);
        documento.EventoLogDocumento(riga, lgmInformazione);
        motore.GeneraObjDocumentoNotificato(&documento);
        motore.setServerOccupato(true);
        return EsitoNotifica::Notificato;
    }
    const QString riga = QStringLiteral("NotificaDocumento> Errore in fase di notifica del documento '") + id
                         + QStringLiteral("' a '") + SenzaCaratteriDiControllo(indirizzo) + QLatin1Char('\'');
    motore.EventoLog(riga, lgmErrore);
    documento.EventoLogDocumento(riga, lgmErrore);
    // Only a refused recipient unmarks the document. Any other sending error falls through to
    // Fallita with the mark kept, so the notice can be tried again.
    if (servizio->UltimoDestinatarioRifiutato()) {
        rifiuta(documento, motore);
        return EsitoNotifica::Rifiutato;
    }
    motore.GeneraObjDocumentoError(od_ErroreNotifica, &documento);
    return EsitoNotifica::Fallita;
}

void CDatiNotifica::rifiuta(ObjDocumento& documento, MotoreCode& motore)
{
    // Same order as after a successful sending: unmark, free the engine, save, raise the event,
    // take the engine again.
    setNotificare(false);
    motore.setServerOccupato(false);
    documento.SalvaDocumento();
    motore.GeneraObjDocumentoError(od_ErroreNotifica, &documento);
    motore.setServerOccupato(true);
}
