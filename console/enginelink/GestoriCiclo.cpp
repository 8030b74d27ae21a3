/*
 * Turns the engine's cycle and error events into the window's server status, its locks and the
 * lines of the monitor. The start, end and status events lead to two private routines: Occupato
 * locks the splitter and the document windows, LiberoOInPausa unlocks them. Error codes go through
 * one switch that writes monitor lines and, for suspended services, unticks their tools. A fax
 * suspension caused by an error instead stores a restart time in the shared StatoCollegamento.
 * Each handler runs its body inside BlocchiGestore::Protetto.
 */
#include "console/enginelink/GestoriCiclo.h"

#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/FacciaPrincipale.h"
#include "console/enginelink/ImmaginiConsole.h"
#include "console/enginelink/StatoCollegamento.h"
#include "console/startup/Settaggi.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/ObjVelmora.h"

GestoriCiclo::GestoriCiclo(BlocchiGestore& blocchi, ObjVelmora& engine, const Settaggi& settaggi,
                           StatoCollegamento& stato)
    : m_blocchi(blocchi), m_engine(engine), m_settaggi(settaggi), m_stato(stato)
{
}

void GestoriCiclo::mobjctVelmora_ObjVelmoraInzioCicloInterno()
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInzioCicloInterno", [&] {
        // With the window in the tray the status and the locks stay as they are; the end of the
        // pass still calls LiberoOInPausa, which does not depend on this step having run.
        if (m_blocchi.Faccia().Visibile())
            Occupato();
    });
}

void GestoriCiclo::mobjctVelmora_ObjVelmoraFineCicloInterno()
{
    // Also in the tray: a pass that began while the window was shown must not leave it locked.
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraFineCicloInterno", [&] { LiberoOInPausa(); });
}

void GestoriCiclo::mobjctVelmora_ObjDocumentStatoServer(bool Occupato)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentStatoServer", [&] {
        // During an internal pass the start and end events govern the window. A "free" reported in
        // the middle of it would otherwise unlock the splitter and the documents before the pass
        // is over.
        if (m_engine.ServerOccupatoPerCicloInterno())
            return;
        // The parameter hides the method of the same name, hence the explicit this in the call.
        if (Occupato)
            this->Occupato();
        else
            LiberoOInPausa();
    });
}

void GestoriCiclo::Occupato()
{
    MostraStato(201, "Occupato");
    m_blocchi.Faccia().setSplitterAbilitato(false);
    m_blocchi.Faccia().setFinestreDocumentoAbilitate(false);
}

void GestoriCiclo::LiberoOInPausa()
{
    FacciaPrincipale& faccia = m_blocchi.Faccia();
    faccia.setFinestreDocumentoAbilitate(true);
    // The pause is read from the engine and not passed in, so the tick of tPausaServer is brought
    // back in line with the engine's state at every unlock.
    if (m_engine.ServerInPausa()) {
        faccia.setSpuntato(QStringLiteral("tPausaServer"), true);
        MostraStato(203, "In pausa");
    } else {
        MostraStato(202, "Libero");
        faccia.setSpuntato(QStringLiteral("tPausaServer"), false);
    }
    faccia.setSplitterAbilitato(true);
}

void GestoriCiclo::MostraStato(int immagine, const char* testo)
{
    m_blocchi.Faccia().setImmagineStrumento(QStringLiteral("tStatoServer"), ImmaginiConsole::Immagine(immagine));
    m_blocchi.Faccia().setTestoStrumento(QStringLiteral("tStatoServer"), QString::fromUtf8(testo));
}

void GestoriCiclo::mobjctVelmora_ObjVelmoraError(enmObjVelmoraError CodiceErrore)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraError", [&] {
        // Once the console is closing, errors no longer touch the window or the stored restart
        // time.
        if (!m_blocchi.Faccia().InChiusura())
            Errore(CodiceErrore);
    });
}

void GestoriCiclo::Errore(enmObjVelmoraError codice)
{
    FacciaPrincipale& faccia = m_blocchi.Faccia();
    const bool monitor = m_blocchi.MonitorAttivo();
    const QString desc = m_engine.ErroreVelmoraDesc(codice);
    // Writes only with the monitor active, and the answer read once above holds for the whole
    // event. The tools' ticks are set outside this helper, so they follow the engine with the
    // monitor off too.
    const auto linea = [&](const char* etichetta, const QString& testo) {
        if (monitor)
            m_blocchi.Linea(QLatin1String(etichetta), testo, false);
    };
    switch (codice) {
    case ovl_ServizioFaxNonDisponibile:
    case ovl_NessunModemRilevato:
        linea("lblInfoFaxPagina", QStringLiteral("Fax modem non inizializzato"));
        linea("lblInfoFaxDocumento", desc);
        linea("lblInfoFax", QStringLiteral("Servizio fax non disponibile"));
        break;
    case ovl_NessunDocumentoFax:
        linea("lblInfoFaxPagina", desc);
        // The text on the label serves as the memory of an earlier error: if it still shows the
        // missing-modem description, the engine has since got as far as looking for faxes, so the
        // two lines return to the class and "disponibile". Any other text is left alone. The
        // comparison needs the description to be shown unchanged.
        if (monitor && m_blocchi.TestoLinea(QStringLiteral("lblInfoFaxDocumento")) ==
                           m_engine.ErroreVelmoraDesc(ovl_NessunModemRilevato)) {
            linea("lblInfoFaxDocumento", QStringLiteral("Classe fax selezionata: '") +
                                             QString::number(m_engine.ProprietaFax()->Class()) + u'\'');
            linea("lblInfoFax", QStringLiteral("Servizio fax disponibile"));
        }
        break;
    case ovl_NessunDocumentoStampa:
        linea("lblInfoStampa", desc);
        break;
    case ovl_NessunDocumentoEmail:
        // The message line changes only while the mail server is ready, so in other states the
        // text already there remains.
        if (m_engine.ProprietaEmail()->StatoServerEmail() == vlssePronto)
            linea("lblInfoEmailMessaggio", desc);
        break;
    case ovl_ServizioStampaSospeso:
        linea("lblInfoStampa", desc);
        faccia.setSpuntato(QStringLiteral("tServizioStampe"), false);
        break;
    case ovl_ServizioFaxModemSospeso: {
        const CProprietaFax& fax = *m_engine.ProprietaFax();
        // A fax error code other than 0 is added after the description: code 5 with text "X" gives
        // "description. 5 = X".
        linea("lblInfoFax", fax.ErrorCode() == 0 ? desc
                                                 : desc + QStringLiteral(". ") + QString::number(fax.ErrorCode()) +
                                                       QStringLiteral(" = ") + fax.ErrorDesc());
        faccia.setSpuntato(QStringLiteral("tServizioFaxModem"), false);
        break;
    }
    case ovl_ServizioNotificaSospeso:
        linea("lblInfoNotifica", desc);
        faccia.setSpuntato(QStringLiteral("tServizioNotifica"), false);
        break;
    case ovl_ServizioEmailSospeso: {
        linea("lblInfoEmail", desc);
        const QString errore = m_engine.ProprietaEmail()->ErroreServerEmail();
        // Without an error text the message line keeps what it showed before.
        if (!errore.isEmpty())
            linea("lblInfoEmailMessaggio", errore);
        faccia.setSpuntato(QStringLiteral("tServizioEmail"), false);
        break;
    }
    case ovl_ServizioFaxModemSospesoPerErrore:
        // The setting counts steps of five minutes: 3 gives 3 * 5 * 60 = 900 seconds from now.
        // With 0 a default VbDate replaces any time stored earlier. The cast comes before the
        // products, so they are computed in 64 bits.
        m_stato.dtmOraRiavvioServizioFaxPerErrore =
            m_settaggi.TempoRipristinoServizioFaxPerErrore == 0
                ? VbDate()
                : VbDate::Now().addSeconds(qint64(m_settaggi.TempoRipristinoServizioFaxPerErrore) * 5 * 60);
        break;
    case ovl_StampanteAcrobatNonImpostata:
    case ovl_PercorsoFilePDFNonImpostato:
    case ovl_PercorsoFilePDFNonValido:
        linea("lblInfoEmailMessaggio", desc);
        break;
    case ovl_PercorsoFileRiepilogoFaxNonImpostato:
    case ovl_PercorsoFileRiepilogoFaxNonValido:
        linea("lblInfoFaxDocumento", desc);
        break;
    // Codes not listed above change nothing in the window.
    default:
        break;
    }
}
