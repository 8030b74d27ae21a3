/*
 * Turns the engine's document events into list refreshes, console log lines and monitor text. A
 * handler's work mostly runs inside BlocchiGestore::Protetto under the handler's own name, and
 * monitor output is skipped when the monitor is off, while logging, refreshes and answers to the
 * engine are not. Selection is the richest path: it branches on the document type and, for a fax,
 * may tell the engine to suspend the service. Some state lives in the window itself, since the fax
 * page label tells whether a batch is already being prepared. The PDF cancel pair is shared with
 * the delivery handlers that arm it.
 */
#include "console/enginelink/GestoriDocumento.h"

#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/FacciaPrincipale.h"
#include "console/startup/Settaggi.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/CNumeroFax.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CDatiNotifica.h"
#include "engine/queues/ColFaxInTrasm.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QFileInfo>

namespace {

// Base name of the pair; the two boxes behind it carry the suffixes 32 and 16.
const QString kPdf = QStringLiteral("tAnnullaPDF");
// This is a state marker as well as a message: SelezionatoFax compares the page label with it, so
// writing the label with any other wording would break the joining of faxes on one line.
const QString kCreazionePagine = QStringLiteral("Creazione pagine documenti in corso...");

// Puts an id or name in single quotes, so 0F1 is shown as '0F1'.
QString Tra(const QString& id)
{
    return u'\'' + id + u'\'';
}

} // namespace

// The settings are held by reference and read when a fax is selected, so a change made after
// construction takes effect at the next selection.
GestoriDocumento::GestoriDocumento(BlocchiGestore& blocchi, ObjVelmora& engine, const Settaggi& settaggi)
    : m_blocchi(blocchi), m_engine(engine), m_settaggi(settaggi)
{
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoAccodato(ObjDocumento* objectDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoAccodato", [&] {
        // This asks for a refresh rather than doing one: a thousand requests made before the event
        // loop runs again end in a single update of list and counts.
        m_blocchi.AggiornaListaEConteggi();
        m_blocchi.Log(QStringLiteral("mobjctVelmora_ObjDocumentoAccodato"),
                      QStringLiteral("Documento accodato ") + Tra(objectDocumento->IdDocumento()));
    });
}

// Takes the id alone, so logging the removal needs no document object.
void GestoriDocumento::mobjctVelmora_ObjDocumentoEliminato(const QString& IdDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoEliminato", [&] {
        m_blocchi.Log(QStringLiteral("mobjctVelmora_ObjDocumentoEliminato"),
                      QStringLiteral("Documento eliminato ") + Tra(IdDocumento));
        m_blocchi.AggiornaListaEConteggi();
    });
}

// State changes are frequent and leave no log line; they just join the pending refresh.
void GestoriDocumento::mobjctVelmora_ObjDocumentoNuovoStato(ObjDocumento*, enmStatoDocumento)
{
    m_blocchi.AggiornaListaEConteggi();
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoError", [&] {
        // Everything here is for the monitor, so with it off the document is not even read.
        if (!m_blocchi.MonitorAttivo())
            return;
        const QString id = objectDocumento->IdDocumento();
        // Two codes have a message; any other code leaves the monitor as it was.
        if (CodiceErrore == od_ErroreStampaCedolino)
            LineaStampaPiena(QStringLiteral("Errore in fase di stampa del cedolino cedolino. Documento ") + Tra(id));
        else if (CodiceErrore == od_StampanteNonInstallata)
            LineaStampaPiena(QStringLiteral("Stampante non installata ") + Tra(objectDocumento->DatiStampa()->NomeStampante()) +
                             QStringLiteral(". Documento ") + Tra(id));
    });
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoFilePdfCreato", [&] {
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"),
                            QStringLiteral("File '.pdf' creato per il doucmento ") + Tra(objectDocumento->IdDocumento()));
            // The arguments are maximum and value, so 1, 1 shows a full bar and 1, 0 an empty one.
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 1);
        }
        // Placed outside the monitor check because the pair is armed with the monitor off too.
        // Once the file exists there is nothing left to cancel, and a box left ticked would answer
        // for the next PDF.
        m_blocchi.SpegniCoppia(kPdf);
    });
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoNotificato(ObjDocumento* objectDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoNotificato", [&] {
        // Built before the monitor check because the log needs the same text, so the notification
        // data is read in both cases.
        const QString testo = QStringLiteral("Documento ") + Tra(objectDocumento->IdDocumento()) +
                              QStringLiteral(" notificato a ") + Tra(objectDocumento->DatiNotifica()->IndirizzoNotifica());
        if (m_blocchi.MonitorAttivo())
            m_blocchi.Linea(QStringLiteral("lblInfoNotifica"), testo);
        m_blocchi.Log(QStringLiteral("mobjctVelmora_ObjDocumentoNotificato"), testo);
    });
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoStampaCopiaCartacea", [&] {
        if (m_blocchi.MonitorAttivo())
            LineaStampaPiena(QStringLiteral("Stampato copia cartacea documento ") + Tra(objectDocumento->IdDocumento()));
    });
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoStampaCedolino(ObjDocumento* objectDocumento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoStampaCedolino", [&] {
        if (m_blocchi.MonitorAttivo())
            LineaStampaPiena(QStringLiteral("Stampato cedolino documento ") + Tra(objectDocumento->IdDocumento()));
    });
}

void GestoriDocumento::mobjctVelmora_ObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoSelezionato", [&] {
        // The list alone is refreshed, at once and for each selection, unlike the gathered refresh
        // with counts used by the queue events.
        m_blocchi.AggiornaLista();
        const QString id = objectDocumento->IdDocumento();
        switch (objectDocumento->TipoDocumento()) {
        case vltdFax:
            // The returns inside SelezionatoFax end that method alone, so the selection is logged
            // below even when the service is suspended.
            SelezionatoFax(*objectDocumento, SospendiServizio);
            break;
        case vltdStampa:
            if (m_blocchi.MonitorAttivo()) {
                m_blocchi.Linea(QStringLiteral("lblInfoStampa"), QStringLiteral("Documento selezionato ") + Tra(id) +
                                                                     QStringLiteral(". Creazione pagine documento in corso..."));
                m_blocchi.Barra(QStringLiteral("prgbarStampa"), 1, 0);
            }
            break;
        case vltdEmail:
            if (m_blocchi.MonitorAttivo()) {
                m_blocchi.Linea(QStringLiteral("lblInfoEmail"), QStringLiteral("Creazione '.pdf' in corso..."));
                // An e-mail uses two lines and two bars: one pair for the PDF, the other for the
                // message. Both bars start empty.
                m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"), QStringLiteral("Documento selezionato ") + Tra(id) +
                                                                             QStringLiteral(". Creazione pagine documento in corso..."));
                m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 0);
                m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), 1, 0);
            }
            break;
        // Other document types get the refresh and the log line but no monitor text.
        default:
            break;
        }
        m_blocchi.Log(QStringLiteral("mobjctVelmora_ObjDocumentoSelezionato"), QStringLiteral("Documento selezionato ") + Tra(id));
    });
}

// Handles images-only mode first, then the monitor. In that mode an existing folder ends the work
// silently and a missing one suspends the service. Otherwise the method just describes the batch,
// adding this fax to the current line or starting a new one.
void GestoriDocumento::SelezionatoFax(ObjDocumento& documento, bool& SospendiServizio)
{
    const bool monitor = m_blocchi.MonitorAttivo();
    if (m_settaggi.SoloImmagini) {
        // Made with the monitor off too: a missing folder stops the service before any image is drawn.
        if (QFileInfo(m_settaggi.DestinazioneImmagini).isDir())
            return;
        // The flag is set to true here and never reset to false, so the caller must pass it in as
        // false. A path that names a plain file also ends up here, because isDir is false for it.
        SospendiServizio = true;
        if (monitor) {
            m_blocchi.Linea(QStringLiteral("lblInfoFaxPagina"),
                            QStringLiteral("Impossibile trovare la cartella di pubblicazioni delle immagini"), false);
            m_blocchi.Linea(QStringLiteral("lblInfoFaxDocumento"), QString(), false);
            m_blocchi.Linea(QStringLiteral("lblInfoFax"), QStringLiteral("Servizio fax sospeso"), false);
        }
        return;
    }
    if (!monitor)
        return;
    // The count is read at this moment, so the line shows how many faxes are in transmission now,
    // not how many this batch will reach.
    m_blocchi.Linea(QStringLiteral("lblInfoFax"),
                    QStringLiteral("Selezionati '") + QString::number(m_engine.ListaFax()->FaxInTrasm()->CountDocumenti()) +
                        QStringLiteral("' documenti da inviare al numero ") +
                        Tra(documento.DatiFaxModem()->NumeroFax()->NumeroEsteso(true)));
    const QString id = documento.IdDocumento();
    // While the marker is still on the page line, no other handler has moved the fax on, so this
    // one belongs to the same batch. After '0F1', selecting 0F2 turns "Documento '0F1'" into
    // "Documento '0F1', '0F2'".
    if (m_blocchi.TestoLinea(QStringLiteral("lblInfoFaxPagina")) == kCreazionePagine) {
        m_blocchi.Linea(QStringLiteral("lblInfoFaxDocumento"),
                        m_blocchi.TestoLinea(QStringLiteral("lblInfoFaxDocumento")) + QStringLiteral(", ") + Tra(id));
        return;
    }
    // Writing the marker is what makes the next selection append instead of starting again.
    m_blocchi.Linea(QStringLiteral("lblInfoFaxPagina"), kCreazionePagine);
    m_blocchi.Linea(QStringLiteral("lblInfoFaxDocumento"), QStringLiteral("Documento ") + Tra(id));
    // The false holds back the redraw: all three bars are reset first and repainted together in
    // the second loop.
    for (const char* barra : {"prgbarFax", "prgbarFaxDocumento", "prgbarFaxPagina"})
        m_blocchi.Barra(QLatin1String(barra), 1, 0, false);
    for (const char* barra : {"prgbarFax", "prgbarFaxDocumento", "prgbarFaxPagina"})
        m_blocchi.Faccia().Ridisegna(QLatin1String(barra));
}

void GestoriDocumento::mobjctVelmora_ObjVelmoraInAttesaPDF(ObjDocumento*, bool& AnnullaCreazionePDF)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInAttesaPDF", [&] {
        // Assigned in both directions, so a true passed in by the caller is cleared when the
        // operator has not cancelled.
        AnnullaCreazionePDF = m_blocchi.RispostaCoppia(kPdf);
        if (!AnnullaCreazionePDF)
            return;
        // The answer has to be read before this call, which clears the ticks it comes from.
        m_blocchi.SpegniCoppia(kPdf);
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"), QStringLiteral("Attesa creazione file '.pdf' annullata dall'utente"));
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 0);
            m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), 1, 0);
        }
    });
}

// Writes the print label and fills its bar without checking the monitor; callers must do that
// first.
void GestoriDocumento::LineaStampaPiena(const QString& testo)
{
    m_blocchi.Linea(QStringLiteral("lblInfoStampa"), testo);
    m_blocchi.Barra(QStringLiteral("prgbarStampa"), 1, 1);
}
