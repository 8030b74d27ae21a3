/*
 * Prints a document either directly through its print data or as page images in one or more jobs.
 * Control goes from the busy check through the printer checks to Immagini(), which decides who
 * makes the copies and then takes one of two routes, with a per-page copy plan or without. The
 * steps leave their outcome in members, which the closing step reads to move the document, keep it
 * for another try and answer the caller. A printer error or a cancel leaves the nested loops as a
 * local exception, caught where the job is then aborted.
 */
#include "engine/channels/LavoroStampa.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/channels/ControlloStampante.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/StampaPagine.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaStampa.h"
#include "platform/print/PrintControl.h"

#include <algorithm>

namespace {

// How a print-control error and a cancel leave the steps for their own step.
struct ErroreControllo {};
struct Annullato {};

// Compared whole and case-sensitively with the driver's name. A match takes the direct route even
// when StampaDiretta() is off.
const QString driverSoloTesto[] = {QStringLiteral("Generica / solo testo"), QStringLiteral("Generic / Text Only")};

} // namespace

LavoroStampa::LavoroStampa(MotoreStampa& motore, ObjDocumento& documento, CDatiStampa& dati)
    : m_motore(motore), m_documento(documento), m_dati(dati)
{
}

bool LavoroStampa::StampaDocumento(const QString& Stampante_DeviceName)
{
    // Refused before any flag is changed. Fine() must not run on this path, as it would lower a
    // busy flag that belongs to the running job.
    if (m_motore.ServerOccupato()) {
        m_motore.EventoLog(QStringLiteral("StampaDocumento> Server occupato"), lgmAvviso);
        return false;
    }
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Entra"), lgmInformazione);
    // Remembered because the inner flag may be raised already. Fine() puts this value back, and
    // the state event is raised only by the call that really changes the flag.
    m_internoPrima = m_motore.ServerOccupatoInterno();
    m_motore.setServerOccupato(true);
    if (!m_internoPrima) {
        m_motore.setServerOccupatoInterno(true);
        m_motore.GeneraObjVelmoraStatoServer();
    }
    try {
        Controlli(Stampante_DeviceName);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiStampa"), QStringLiteral("StampaDocumento"), errore);
    }
    return Fine();
}

void LavoroStampa::Errore(const QString& testo, LogTipiEventi tipo, const QString& errore)
{
    ErroreDocumento(m_motore, m_documento, testo, tipo, errore);
}

void LavoroStampa::Controlli(const QString& Stampante_DeviceName)
{
    m_documento.setOraDocumentoInUscita(VbDate::Now());
    m_nome = Stampante_DeviceName.isEmpty() ? m_dati.NomeStampante() : Stampante_DeviceName;
    if (m_nome.isEmpty()) {
        Errore(QStringLiteral("StampaDocumento> Stampante non impostata"), lgmErrore,
               QStringLiteral("Stampante non impostata"));
        m_motore.GeneraObjDocumentoError(od_ErroreStampante, &m_documento);
        return;
    }
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Determino la stampante..."), lgmInformazione);
    m_stampante = Comuni::DeterminaStampante(m_nome);
    if (!m_stampante) {
        Errore(QStringLiteral("StampaDocumento> Stampante non installata nel sistema '") + m_nome + QLatin1Char('\''),
               lgmErrore, QStringLiteral("Stampante non installata nel sistema"));
        m_motore.GeneraObjDocumentoError(od_StampanteNonInstallata, &m_documento);
        return;
    }
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Stampante determinata '") + m_nome + QLatin1Char('\''),
                       lgmInformazione);
    if (const ObjInfoStampanti* info = m_motore.InfoStampanti())
        m_record = info->ListaStampanti().ItemStampante(m_nome);
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Informazioni su stampante '") + m_nome
                           + QStringLiteral("' recuperate"),
                       lgmInformazione);
    switch (ControllaStampante(m_motore, m_documento, m_record, QStringLiteral("StampaDocumento"), m_nome, 3)) {
    case EsitoStampante::Pronta:
        break;
    case EsitoStampante::NonTrovata:
        return;
    case EsitoStampante::Intervento:
    case EsitoStampante::Occupata:
        // The document is marked for another print, so Fine() counts the run but does not move it;
        // a printer that is not found leads to rejection instead.
        m_ristampare = true;
        return;
    }
    bool annulla = false;
    m_motore.GeneraObjVelmoraInizializzaPrintServer(&m_documento, annulla);
    if (annulla)
        return;
    // Dereferenced without a null test: this relies on ControllaStampante() answering Pronta only
    // for a record that exists.
    const QString driver = m_record->DriverName();
    if (m_dati.StampaDiretta() || std::find(std::begin(driverSoloTesto), std::end(driverSoloTesto), driver)
                                      != std::end(driverSoloTesto)) {
        m_stampato = m_dati.StampaDocumentoDiretto(m_nome);
        return;
    }
    // Neither exception derives from std::exception. One that escaped from here would pass the
    // handler in StampaDocumento() and skip Fine(), leaving the busy flags raised.
    try {
        Immagini();
    } catch (const ErroreControllo&) {
        ErroreStampante();
    } catch (const Annullato&) {
        Annullamento();
    }
}

void LavoroStampa::Controlla()
{
    if (m_stampante->ErrorCode() != 0)
        throw ErroreControllo();
}

// Pages must exist before they are counted, and copies must be settled before StartDoc. m_stampato
// is set on the last line, so a throw or an early return leaves it false.
void LavoroStampa::Immagini()
{
    ColPagineDocumento& pagine = *m_documento.Pagine();
    {
        ServerLibero libero(m_motore);
        pagine.CreaPagine();
    }
    if (m_motore.RichiestoShutdown())
        return;
    m_motore.GeneraObjDocumentoAperturaJobDiStampa();
    m_lead = &frmNeed::Istanza().LeadMain();
    m_stampante->setJobName(m_documento.UtenteDocumento() + QLatin1Char(' ') + m_documento.DescrizioneDocumento());
    m_stampante->setCopies(1);
    m_stampante->setErrorCode(0);
    Comuni::ImpostaFronteRetro(*m_stampante, m_dati.FronteRetro());
    Controlla();
    Comuni::StampaPagineDocumento(*m_stampante, m_documento, 1, vldsAutomatico, m_dati.BinStampante());
    Controlla();
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Punto 1a"), lgmInformazione);

    m_numeroCopie = m_dati.NumeroCopie();
    const int copieStampante = m_numeroCopie >= 2 ? m_numeroCopie : 1;
    // Either the printer repeats the sheets or the engine sends the pages again. With three copies
    // in automatic mode, a one-page document sets the printer to 3, while a two-page one leaves it
    // at 1 and sets m_copieMotore. Without settings, automatic applies.
    switch (m_motore.ProprietaStampa() ? m_motore.ProprietaStampa()->GestioneCopie() : vlgcsAutomatico) {
    case vlgcsAutomatico:
        if (pagine.CountPagine() == 1)
            m_stampante->setCopies(copieStampante);
        else
            m_copieMotore = m_numeroCopie >= 2;
        break;
    case vlgcsFascicolata: m_copieMotore = m_numeroCopie >= 2; break;
    case vlgcsStampante: m_stampante->setCopies(copieStampante); break;
    }
    const bool piano = std::any_of(pagine.begin(), pagine.end(), [](const auto& p) { return p->CopiaDiInizioStampa() >= 0; });
    // One page with a start copy of zero or more is enough for a plan. The printer goes back to
    // one copy, or it would multiply sheets the engine already repeats.
    if (piano) {
        m_copieMotore = true;
        m_stampante->setCopies(1);
    }
    m_stampante->StartDoc();
    Controlla();
    m_motore.GeneraObjDocumentoAvanzamentoStampa(0, &m_documento, m_annulla);
    if (piano)
        CopieConPiano();
    else
        CopieSenzaPiano();
    const QString riga = QStringLiteral("Il documento è stato stampato correttamente il '")
                         + Italiano::FormatoData(VbDate::Now()) + QLatin1Char(' ')
                         + Italiano::FormatoOra(VbDate::Now()) + QLatin1Char('\'');
    Errore(riga, lgmInformazione, QString());
    m_stampato = true;
}

void LavoroStampa::CreaImmagine(ObjPaginaDocumento& pagina)
{
    {
        ServerLibero libero(m_motore);
        pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, false,
                                  m_copieMotore, false, true);
    }
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Immagine pagina '%1' creta. ID Documento: '%2'")
                           .arg(pagina.NumeroPagina())
                           .arg(m_documento.IdDocumento()),
                       lgmInformazione);
    // Leaves as a printer error even if the control reports none, because that path aborts the job
    // StartDoc opened.
    if (m_motore.RichiestoShutdown())
        throw ErroreControllo();
}

// Overwrites m_annulla with every sheet, so callers must test it before printing the next one, or
// the cancel is lost.
void LavoroStampa::Stampa(ObjPaginaDocumento& pagina)
{
    m_annulla = StampaPagine::PerDocumento(pagina, *m_lead, *m_stampante, false, 0, 0, 0, 0, false);
}

void LavoroStampa::CopieSenzaPiano()
{
    if (m_annulla)
        throw Annullato();
    ColPagineDocumento& pagine = *m_documento.Pagine();
    // In this first pass each image is built just before it is printed. Later copies call Stampa()
    // alone and build nothing.
    for (const auto& pagina : pagine) {
        CreaImmagine(*pagina);
        if (pagina->NumeroPagina() > 1) {
            m_stampante->NewPage();
            Controlla();
        }
        Stampa(*pagina);
        if (m_annulla)
            break;
    }
    m_lead->Libera();
    if (m_annulla)
        throw Annullato();
    // From 31 sheets on, each copy sent by the engine is a job of its own. Eight pages in four
    // copies make 32: the first job closes here and three more follow. Ten pages in three copies
    // make 30 and share one job, closed at the end of the method.
    const qint32 fogli = pagine.CountPagine() * m_numeroCopie;
    if (fogli >= 31) {
        m_stampante->EndDoc();
        Controlla();
    }
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Stampa 1 di %1 completata").arg(m_numeroCopie),
                       lgmInformazione);
    const enmGestioneCopieStampa gestione =
        m_motore.ProprietaStampa() ? m_motore.ProprietaStampa()->GestioneCopie() : vlgcsAutomatico;
    // Mirrors the choice made in Immagini(). The loop starts at 2 because the first pass was copy
    // 1, so a count of one or less sends nothing more.
    if (gestione == vlgcsFascicolata || (gestione == vlgcsAutomatico && pagine.CountPagine() >= 2)) {
        for (qint16 copia = 2; copia <= m_numeroCopie; ++copia) {
            if (fogli >= 31) {
                m_stampante->setJobName(m_documento.UtenteDocumento() + QLatin1Char(' ')
                                        + m_documento.DescrizioneDocumento());
                m_stampante->setCopies(1);
                m_stampante->setErrorCode(0);
                m_stampante->StartDoc();
            } else {
                m_stampante->NewPage();
            }
            Controlla();
            for (const auto& pagina : pagine) {
                if (pagina->NumeroPagina() > 1) {
                    m_stampante->NewPage();
                    Controlla();
                }
                Stampa(*pagina);
                if (m_annulla)
                    break;
            }
            if (m_annulla)
                throw Annullato();
            if (fogli >= 31) {
                m_stampante->EndDoc();
                Controlla();
            }
            m_motore.EventoLog(
                QStringLiteral("StampaDocumento> Stampa %1 di %2 completata").arg(copia).arg(m_numeroCopie),
                lgmInformazione);
        }
    }
    if (fogli < 31) {
        m_stampante->EndDoc();
        Controlla();
    }
}

// Gives the copy in which a page is printed at its own place, or -2 if it is not placed this way.
// With three copies, an in-position page starting at 2 gives 2, at 5 gives 3 and at 0 gives 1. An
// end-of-copy page starting at 2 gives -2, since another method prints it, but at 5 it cannot be
// met and gives 3. With no copies, such a stray page gives 0.
qint16 LavoroStampa::CopiaInPosizione(const ObjPaginaDocumento& pagina) const
{
    const qint16 inizio = pagina.CopiaDiInizioStampa();
    if (inizio < 0)
        return -2;
    const enmTipoFascicolazione tipo = pagina.TipoFascicolazione();
    const bool collocata = inizio <= m_numeroCopie
                           && (tipo == vltfFascicolateInFondo || tipo == vltfNonFascicolateInFondo
                               || (tipo == vltfNonFascicolateInPosizione && inizio >= 1));
    if (collocata)
        return tipo == vltfNonFascicolateInPosizione ? inizio : -2;
    return m_numeroCopie >= 1 ? std::clamp<qint16>(inizio, 1, m_numeroCopie) : 0;
}

// True for a page that has its place only through the fallback above: with three copies, an
// in-position page starting at 5 lands in copy 3, which differs from its own start.
bool LavoroStampa::FuoriPiano(const ObjPaginaDocumento& pagina) const
{
    const qint16 copia = CopiaInPosizione(pagina);
    return copia >= 0
           && !(pagina.TipoFascicolazione() == vltfNonFascicolateInPosizione && pagina.CopiaDiInizioStampa() == copia);
}

void LavoroStampa::PaginaFuoriPiano(ObjPaginaDocumento& pagina)
{
    const QString riga = QStringLiteral("StampaDocumento> La pagina '%1' non rientra nel piano delle copie: viene "
                                        "stampata al suo posto con le sue copie. ID Documento: '%2'")
                             .arg(pagina.NumeroPagina())
                             .arg(m_documento.IdDocumento());
    m_motore.EventoLog(riga, lgmAvviso);
    m_documento.EventoLogDocumento(riga, lgmAvviso);
}

// Counts sheets instead of reading page numbers, because a plan may begin with any page or repeat
// one; the job's first sheet alone needs no NewPage.
void LavoroStampa::InviaFoglio(ObjPaginaDocumento& pagina)
{
    ++m_fogli;
    if (m_fogli > 1) {
        m_stampante->NewPage();
        Controlla();
    }
    Stampa(pagina);
}

// Works in rounds, one sheet of each page that still has copies due, until a round sends none.
// Page A with two copies and B with three come out as A B A B B. The count rises with every sheet,
// which is what ends the loop.
void LavoroStampa::FascicolateInFondo(qint16 copia)
{
    bool inviato = true;
    while (inviato && !m_annulla) {
        inviato = false;
        for (const auto& pagina : *m_documento.Pagine()) {
            if (pagina->CopiaDiInizioStampa() != copia || pagina->TipoFascicolazione() != vltfFascicolateInFondo
                || pagina->NumeroCopieStampate() >= pagina->NumeroCopie())
                continue;
            pagina->setNumeroCopieStampate(static_cast<qint16>(pagina->NumeroCopieStampate() + 1));
            InviaFoglio(*pagina);
            inviato = true;
            if (m_annulla)
                return;
        }
    }
}

// Finishes one page before the next: A with two copies and B with three come out as A A B B B.
void LavoroStampa::NonFascicolateInFondo(qint16 copia)
{
    for (const auto& pagina : *m_documento.Pagine()) {
        if (pagina->CopiaDiInizioStampa() != copia || pagina->TipoFascicolazione() != vltfNonFascicolateInFondo
            || pagina->NumeroCopieStampate() >= pagina->NumeroCopie())
            continue;
        for (qint32 resto = pagina->NumeroCopie() - pagina->NumeroCopieStampate(); resto > 0; --resto) {
            InviaFoglio(*pagina);
            if (m_annulla)
                return;
        }
        pagina->setNumeroCopieStampate(pagina->NumeroCopie());
    }
}

// Walks the pages in document order for one copy. A start of -1 prints the page once in each copy
// from 1 on; a page placed by CopiaInPosizione() prints its full NumeroCopie() within that single
// copy.
void LavoroStampa::InPosizione(qint16 copia)
{
    for (const auto& pagina : *m_documento.Pagine()) {
        if (pagina->CopiaDiInizioStampa() == -1 && copia >= 1) {
            InviaFoglio(*pagina);
        } else if (CopiaInPosizione(*pagina) == copia) {
            // A page outside the plan gets at least one sheet even if its count is 0; within the
            // plan, a count of 0 prints nothing.
            const qint32 fogli = FuoriPiano(*pagina) ? std::max<qint32>(1, pagina->NumeroCopie()) : pagina->NumeroCopie();
            for (qint32 foglio = 0; foglio < fogli && !m_annulla; ++foglio)
                InviaFoglio(*pagina);
        }
        if (m_annulla)
            return;
    }
}

// Builds all the images before the first sheet, since the plan may repeat or reorder pages. Take
// two copies, page 1 with start -1, page 2 in position at copy 1 with two sheets and page 3 at the
// end of copy 2 with one: the job is 1 2 2, then 1 3.
void LavoroStampa::CopieConPiano()
{
    ColPagineDocumento& pagine = *m_documento.Pagine();
    for (const auto& pagina : pagine) {
        CreaImmagine(*pagina);
        pagina->setNumeroCopieStampate(0);
        if (FuoriPiano(*pagina))
            PaginaFuoriPiano(*pagina);
    }
    m_fogli = 0;
    if (!m_annulla) {
        FascicolateInFondo(0);
        if (!m_annulla)
            NonFascicolateInFondo(0);
        // Without copies the loop below does not run, so pages that fell back to copy 0 are
        // printed here.
        if (!m_annulla && m_numeroCopie < 1)
            InPosizione(0);
    }
    for (qint16 copia = 1; copia <= m_numeroCopie && !m_annulla; ++copia) {
        InPosizione(copia);
        if (m_annulla)
            break;
        FascicolateInFondo(copia);
        if (!m_annulla)
            NonFascicolateInFondo(copia);
    }
    if (m_annulla)
        throw Annullato();
    m_stampante->EndDoc();
    Controlla();
}

void LavoroStampa::ErroreStampante()
{
    m_codiceErrore = static_cast<qint16>(m_stampante->ErrorCode());
    const QString codice = QString::number(m_codiceErrore);
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Errore Stampante: '") + codice + QLatin1Char('\''), lgmErrore);
    m_documento.EventoLogDocumento(QStringLiteral("StampaDocumento> Esce. Errore Stampante: '") + codice
                                       + QLatin1Char('\''),
                                   lgmErrore);
    m_documento.setErroreDocumento(QStringLiteral("Errore Stampante: '") + codice + QLatin1Char('\''));
    m_motore.GeneraObjDocumentoError(od_ErroreStampante, &m_documento);
    m_stampante->AbortDoc();
}

void LavoroStampa::Annullamento()
{
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Stampa annullata"), lgmAvviso);
    m_documento.EventoLogDocumento(QStringLiteral("Stampa annullata dall'utente"), lgmAvviso);
    m_stampante->AbortDoc();
    m_motore.GeneraObjDocumentoError(od_StampaAnnullata, &m_documento);
    // An error reported by now replaces the cancellation text and raises a second error event.
    if (m_stampante->ErrorCode() != 0) {
        ErroreStampante();
        return;
    }
    m_documento.setErroreDocumento(QStringLiteral("Stampa annullata dall'utente"));
}

bool LavoroStampa::Fine()
{
    bool risultato = false;
    try {
        if (ChiudiLavoro(m_motore, m_documento, m_record, m_lead)) {
            m_documento.setNumeroVolteElaborato(static_cast<qint16>(m_documento.NumeroVolteElaborato() + 1));
            if (m_ristampare) {
                const QString errore = m_documento.ErroreDocumento();
                m_motore.EventoLog(QStringLiteral("StampaDocumento> Il documento '") + m_documento.IdDocumento()
                                       + QStringLiteral("' ha generato l'errore '") + errore
                                       + QStringLiteral("'. La stampa verrà rieseguita"),
                                   lgmAvviso);
                m_documento.EventoLogDocumento(QStringLiteral("StampaDocumento> La stampa ha generato l'errore '")
                                                   + errore + QStringLiteral("'. La stampa verrà rieseguita"),
                                               lgmAvviso);
            } else {
                ServerLibero libero(m_motore);
                m_documento.SpostaDocumentoIn(m_stampato ? vlsdElaborato : vlsdRespinto);
            }
            m_documento.EventoLogDocumento(QStringLiteral("StampaDocumento> Punto 11"), lgmInformazione);
            risultato = m_stampato;
        }
        // Raised even when ChiudiLavoro() answered no, and with m_stampato, which can then differ
        // from the value returned.
        m_motore.GeneraObjVelmoraTerminaPrintServer(&m_documento, QString(), m_codiceErrore, m_stampato);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiStampa"), QStringLiteral("StampaDocumento"), errore);
    }
    // Outside the try block, so the flags go back even after an exception caught above. The state
    // event comes after both flags are set, so its listeners find the engine free.
    m_motore.setServerOccupatoInterno(m_internoPrima);
    m_motore.setServerOccupato(false);
    if (!m_motore.ServerOccupatoInterno())
        m_motore.GeneraObjVelmoraStatoServer();
    m_motore.EventoLog(QStringLiteral("StampaDocumento> Esce"), lgmInformazione);
    return risultato;
}
