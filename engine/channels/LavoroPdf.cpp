/*
 * Prints a document's pages as one job on a PDF printer and reports whether that job was finished.
 * Once the engine is taken, control runs through the checks to the page loop, and the closing step
 * follows whether those returned early, failed or succeeded. The steps pass their outcome on
 * through members rather than return values: completion, cancellation and the printer's error
 * code. The print control holds its error as a number, so the code polls it between calls and
 * turns a non-zero value into a local exception that leads to the printer error step.
 */
#include "engine/channels/LavoroPdf.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/channels/ControlloStampante.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/CreazioniPdf.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaEmail.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/PrintControl.h"

#include <QCoreApplication>

namespace {

// How a print-control error leaves the steps for its own step.
struct ErroreControllo {};

const QString routine = QStringLiteral("CreaFilePdf");
const QString annullata = QStringLiteral("Creazione file '.pdf' annullata dall'utente");

} // namespace

LavoroPdf::LavoroPdf(MotoreStampa& motore, ObjDocumento& documento) : m_motore(motore), m_documento(documento) {}

bool LavoroPdf::CreaFilePdf(const QString& StampanteAcrobat_DeviceName)
{
    // A busy engine is refused before anything is touched: no guard, no time stamp and no closing
    // step, so the document is neither counted nor moved.
    if (OccupatoGuard::Rifiuta(m_motore, routine))
        return false;
    OccupatoGuard occupato(m_motore, routine);
    try {
        Controlli(StampanteAcrobat_DeviceName);
    } catch (const std::exception& errore) {
        // ErroreControllo does not derive from std::exception and is caught inside Controlli(), so
        // other failures arrive here. The printer pointer is tested first because the exception
        // may come before a printer was found.
        ErrorReport::Segnala(QStringLiteral("CDatiEmail"), QStringLiteral("CreaFilePdf"), errore);
        if (m_stampante && m_stampante->CurrentPage() > 0)
            m_stampante->AbortDoc();
    }
    return Fine();
}

void LavoroPdf::Errore(const QString& testo, LogTipiEventi tipo, const QString& errore)
{
    ErroreDocumento(m_motore, m_documento, testo, tipo, errore);
}

void LavoroPdf::Controlli(const QString& StampanteAcrobat_DeviceName)
{
    m_documento.setOraDocumentoInUscita(VbDate::Now());
    m_nome = StampanteAcrobat_DeviceName;
    if (m_nome.isEmpty() && m_motore.ProprietaEmail())
        m_nome = m_motore.ProprietaEmail()->NomeStampanteAcrobat();
    if (m_nome.isEmpty()) {
        Errore(QStringLiteral("CreaFilePdf> Stampante Acrobat non impostata"), lgmErrore,
               QStringLiteral("Stampante Acrobat non impostata"));
        m_motore.GeneraObjDocumentoError(od_ErroreStampanteAcrobat, &m_documento);
        return;
    }
    m_stampante = Comuni::DeterminaStampante(m_nome);
    if (!m_stampante) {
        Errore(QStringLiteral("CreaFilePdf> Stampante non installata nel sistema '") + m_nome + u'\'', lgmErrore,
               QStringLiteral("Stampante non installata nel sistema"));
        m_motore.GeneraObjDocumentoError(od_StampanteNonInstallata, &m_documento);
        return;
    }
    if (const ObjInfoStampanti* info = m_motore.InfoStampanti())
        m_record = info->ListaStampanti().ItemStampante(m_nome);
    // The PDF printer may hold one job already, no more.
    if (ControllaStampante(m_motore, m_documento, m_record, routine, m_nome, 1) != EsitoStampante::Pronta)
        return;
    bool annulla = false;
    m_motore.GeneraObjVelmoraInizializzaPDFServer(&m_documento, annulla);
    // A listener's refusal leaves m_completato false, so Fine() rejects the document; no log line
    // or error text is written here.
    if (annulla)
        return;
    try {
        Pagine();
    } catch (const ErroreControllo&) {
        ErroreStampante();
    }
}

void LavoroPdf::Controlla()
{
    if (m_stampante->ErrorCode() != 0)
        throw ErroreControllo();
}

void LavoroPdf::LasciaLavorare() const
{
    if (m_motore.ModoAsincrono())
        QCoreApplication::processEvents();
}

void LavoroPdf::Pagine()
{
    ColPagineDocumento& pagine = *m_documento.Pagine();
    {
        ServerLibero libero(m_motore);
        pagine.CreaPagine();
    }
    if (m_motore.RichiestoShutdown())
        return;
    m_lead = &frmNeed::Istanza().LeadMain();
    // The PDF printer names its file after the job.
    m_stampante->setJobName(m_documento.IdDocumento());
    m_stampante->setCopies(1);
    // Cleared so that a code left by an earlier job cannot make the next Controlla() throw.
    m_stampante->setErrorCode(0);
    Comuni::StampaPagineDocumento(*m_stampante, m_documento, 1, vldsA4, vlvsSelezioneAutomatica);
    Controlla();
    m_stampante->StartDoc();
    Controlla();
    for (const auto& pagina : pagine) {
        Pagina(*pagina);
        if (m_annulla)
            break;
    }
    if (m_annulla) {
        Annullamento();
        return;
    }
    m_stampante->EndDoc();
    Controlla();
    m_motore.EventoLog(QStringLiteral("CreaFilePdf> Stampa 1 di %1 completata").arg(m_documento.DatiStampa()->NumeroCopie()),
                       lgmInformazione);
    const VbDate adesso = VbDate::Now();
    // Errore() also serves for success: the empty last argument clears an error text left by an
    // earlier run.
    Errore(QStringLiteral("Il documento è stato stampato correttamente il '") + Italiano::FormatoData(adesso) + u' '
               + Italiano::FormatoOra(adesso) + u'\'',
           lgmInformazione, QString());
    m_completato = true;
}

void LavoroPdf::Pagina(ObjPaginaDocumento& pagina)
{
    {
        ServerLibero libero(m_motore);
        pagina.CreaImmaginePagina(
            {vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, true, false, false, false, &m_comandi});
    }
    // StartDoc already gave the first sheet. With three pages NewPage runs twice, before pages 2
    // and 3.
    if (pagina.NumeroPagina() > 1) {
        m_stampante->NewPage();
        Controlla();
    }
    LasciaLavorare();
    // The image goes down first and CreaPaginaPdf adds the text layer to the same sheet, so both
    // must come before the next NewPage.
    Comuni::StampaImmagine(QString(), *m_lead, *m_stampante, 0, 0, 0, 0, false, 0, m_motore.LogMotore());
    // the text layer's entries are the image's, built from the same file; built again when the image did not
    // build them whole
    if (m_comandi.isEmpty())
        DisegnoPagina::CreaArrayComandiPagina(pagina, m_comandi);
    else
        DisegnoPagina::RiusaArrayComandiPagina(pagina);
    CreazioniPdf::CreaPaginaPdf(pagina, m_comandi, *m_stampante, *m_lead);
    m_motore.EventoLog(QStringLiteral("CreaFilePdf> Pagina '%1' stampata. ID Documento: '%2'")
                           .arg(pagina.NumeroPagina())
                           .arg(m_documento.IdDocumento()),
                       lgmInformazione);
    LasciaLavorare();
    // Listeners set m_annulla by reference and Pagine() reads it once this method returns, so a
    // cancel takes effect between pages.
    m_motore.GeneraObjDocumentoAvanzamentoStampaAcrobat(pagina.NumeroPagina(), &m_documento, m_annulla);
    LasciaLavorare();
}

void LavoroPdf::Annullamento()
{
    m_motore.EventoLog(QStringLiteral("CreaFilePdf> Creazione annullata"), lgmAvviso);
    m_documento.EventoLogDocumento(annullata, lgmAvviso);
    m_stampante->AbortDoc();
    m_motore.GeneraObjDocumentoError(od_CreazionePdfAnnullata, &m_documento);
    // If the control reports an error by now, the printer error text takes the place of the
    // cancellation text and a second error event follows the first.
    if (m_stampante->ErrorCode() != 0) {
        ErroreStampante();
        return;
    }
    m_documento.setErroreDocumento(annullata);
}

void LavoroPdf::ErroreStampante()
{
    // Read first, so the log, the error text and the closing event carry the same code whatever
    // AbortDoc does to the control.
    m_codiceErrore = static_cast<qint16>(m_stampante->ErrorCode());
    const QString codice = QStringLiteral("Errore stampante Acrobat: '%1'").arg(m_codiceErrore);
    m_motore.EventoLog(QStringLiteral("CreaFilePdf> ") + codice, lgmErrore);
    m_documento.EventoLogDocumento(QStringLiteral("CreaFilePdf> Esce. ") + codice, lgmErrore);
    m_documento.setErroreDocumento(codice);
    m_motore.GeneraObjDocumentoError(od_ErroreStampanteAcrobat, &m_documento);
    m_stampante->AbortDoc();
}

// Counts the run and moves a document without a finished PDF to the rejected state; a finished one
// stays where it is. When ChiudiLavoro() answers no, as after a shutdown request, both are skipped
// and the result is false even if the job was completed.
bool LavoroPdf::Fine()
{
    bool risultato = false;
    try {
        if (ChiudiLavoro(m_motore, m_documento, m_record, m_lead)) {
            m_documento.setNumeroVolteElaborato(static_cast<qint16>(m_documento.NumeroVolteElaborato() + 1));
            if (!m_completato) {
                ServerLibero libero(m_motore);
                m_documento.SpostaDocumentoIn(vlsdRespinto);
            }
            risultato = m_completato;
        }
        // Sent outside the condition and with m_completato rather than risultato, so after a
        // shutdown listeners can hear of a completed job while the caller gets false.
        m_motore.GeneraObjVelmoraTerminaPDFServer(&m_documento, QString(), m_codiceErrore, m_completato);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiEmail"), QStringLiteral("CreaFilePdf"), errore);
    }
    return risultato;
}
