#include "engine/queues/CDatiNotifica.h"

#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/TestoNotifica.h"
#include "engine/server/CProprietaNotifica.h"
#include "engine/server/ObjVelmora.h"

ObjDocumento* CDatiNotifica::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CDatiNotifica::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

bool CDatiNotifica::NotificaDocumento(const QString& NotificaUtente)
{
    return NotificaDocumentoEsito(NotificaUtente) == EsitoNotifica::Notificato;
}

CDatiNotifica::EsitoNotifica CDatiNotifica::NotificaDocumentoEsito(const QString& NotificaUtente)
{
    ObjDocumento* documento = Container_ObjDocumento();
    ObjVelmora* engine = documento ? documento->Container_ObjVelmora() : nullptr;
    if (!engine)
        return EsitoNotifica::Fallita;
    if (engine->ServerOccupato()) {
        engine->EventoLog(QStringLiteral("NotificaDocumento> Server occupato"), lgmAvviso);
        return EsitoNotifica::Fallita;
    }
    engine->EventoLog(QStringLiteral("NotificaDocumento> Entra"), lgmInformazione);
    const bool interno = engine->ServerOccupatoInterno();
    engine->setServerOccupato(true);
    if (!interno) {
        engine->setServerOccupatoInterno(true);
        engine->GeneraObjVelmoraStatoServer();
    }
    // The busy flags come back on every way out, an exception's too.
    struct Ripristino {
        ObjVelmora& engine;
        bool interno;
        ~Ripristino()
        {
            engine.setServerOccupatoInterno(interno);
            engine.setServerOccupato(false);
            if (!interno)
                engine.GeneraObjVelmoraStatoServer();
        }
    } ripristino{*engine, interno};

    const QString indirizzo = NotificaUtente.isEmpty() ? m_indirizzoNotifica : NotificaUtente;
    const EsitoNotifica esito = notifica(*documento, *engine, indirizzo);
    engine->EventoLog(QStringLiteral("NotificaDocumento> Esce"), lgmInformazione);
    return esito;
}

CDatiNotifica::EsitoNotifica CDatiNotifica::notifica(ObjDocumento& documento, ObjVelmora& engine,
                                                     const QString& indirizzo)
{
    const QString id = documento.IdDocumento();
    if (indirizzo.isEmpty()) {
        engine.EventoLog(QStringLiteral("NotificaDocumento> Indirizzo di notifica non impostatato. IdDocumento '") + id
                             + QLatin1Char('\''),
                         lgmAvviso);
        documento.EventoLogDocumento(
            QStringLiteral("Impossibile notificare l'esito del documento. Indirizzo di notifica non impostatato"), lgmAvviso);
        rifiuta(documento, engine);
        return EsitoNotifica::Rifiutato;
    }
    CProprietaNotifica* servizio = engine.ProprietaNotifica();
    if (!servizio->Connesso())
        servizio->LogOn();
    if (!servizio->Connesso()) {
        documento.EventoLogDocumento(QStringLiteral("Impossibile notificare l'esito del documento. Impossibile stabilire "
                                                    "una connessione con la centrale della posta interna"),
                                     lgmAvviso);
        return EsitoNotifica::Fallita;
    }
    const VbDate ora = documento.TipoDocumento() == vltdFax ? documento.DatiFaxModem()->OraFineTrasmissione()
                                                             : documento.OraDocumentoElaborato();
    const TestoNotifica testo = TestoNotifica::Componi(documento.StatoDocumento(), documento.TipoDocumento(),
                                                       documento.DescrizioneDocumento(), documento.ErroreDocumento(), ora);
    if (servizio->InviaNotifica(indirizzo, testo.Oggetto, testo.Testo)) {
        setNotificare(false);
        engine.setServerOccupato(false);
        documento.SalvaDocumento();
        const QString riga = QStringLiteral("NotificaDocumento> Documento '") + id + QStringLiteral("' notificato a '")
                             + SenzaCaratteriDiControllo(indirizzo) + QLatin1Char('\'');
        engine.EventoLog(riga, lgmInformazione);
        documento.EventoLogDocumento(riga, lgmInformazione);
        engine.GeneraObjDocumentoNotificato(&documento);
        engine.setServerOccupato(true);
        return EsitoNotifica::Notificato;
    }
    const QString riga = QStringLiteral("NotificaDocumento> Errore in fase di notifica del documento '") + id
                         + QStringLiteral("' a '") + SenzaCaratteriDiControllo(indirizzo) + QLatin1Char('\'');
    engine.EventoLog(riga, lgmErrore);
    documento.EventoLogDocumento(riga, lgmErrore);
    if (servizio->UltimoDestinatarioRifiutato()) {
        rifiuta(documento, engine);
        return EsitoNotifica::Rifiutato;
    }
    engine.GeneraObjDocumentoError(od_ErroreNotifica, &documento);
    return EsitoNotifica::Fallita;
}

void CDatiNotifica::rifiuta(ObjDocumento& documento, ObjVelmora& engine)
{
    setNotificare(false);
    engine.setServerOccupato(false);
    documento.SalvaDocumento();
    engine.GeneraObjDocumentoError(od_ErroreNotifica, &documento);
    engine.setServerOccupato(true);
}
