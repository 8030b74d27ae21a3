/*
 * Holds the frame shared by the receipt and copy jobs: it marks the engine busy, picks and checks
 * a printer, prints text with or without a page image, and cleans up when the object dies. Callers
 * ask Rifiuta first, then construct, choose the printer, check it, print and end with Concludi.
 * Fallita is the common error gate after printer calls, and the result turns true only in
 * Riuscita.
 */
#include "engine/channels/CorniceCedolino.h"

#include "common/Italiano.h"
#include "common/Percorsi.h"
#include "common/VbDate.h"
#include "components/log/ObjLogs.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerstatus/StatoStampante.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaStampa.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/PrintControl.h"

#include <QCoreApplication>
#include <cmath>

// Has to be asked before constructing, because the constructor dereferences the engine without a
// check. The missing engine is tested first, as the busy test needs one.
bool CorniceCedolino::Rifiuta(ObjDocumento& documento, const Testi& testi)
{
    const std::shared_ptr<MotoreStampa> motore = MotoreStampaDi(documento);
    return !motore || OccupatoGuard::Rifiuta(*motore, testi.routine);
}

// m_legame keeps the engine alive for as long as this object uses the m_motore reference.
CorniceCedolino::CorniceCedolino(ObjDocumento& documento, Testi testi)
    : m_legame(MotoreStampaDi(documento)), m_motore(*m_legame), m_documento(documento), m_testi(std::move(testi)),
      m_occupato(m_motore, m_testi.routine)
{
}

// Runs on success, early return and exception alike, so the jobs need no cleanup of their own.
CorniceCedolino::~CorniceCedolino()
{
    const CProprietaStampa* stampa = m_motore.ProprietaStampa();
    // The name is empty unless ControllaStampante found a record; a printer refused for its state
    // or its queue is read again too.
    if (stampa && stampa->VerificaStampante() && !m_stampanteControllata.isEmpty() && m_motore.InfoStampanti())
        m_motore.InfoStampanti()->setNextDeviceNameToCheck(m_stampanteControllata);
    if (m_lead)
        m_lead->Libera();
    // An empty path is left alone, so a folder is removed only when one was named.
    const QString cartella = m_documento.FileDiServizio(QStringLiteral("TmpVelSrv"), m_documento.IdDocumento());
    if (!cartella.isEmpty())
        Percorsi::RimuoviCartella(cartella);
}

void CorniceCedolino::Log(const QString& testo, LogTipiEventi tipo) const
{
    m_motore.EventoLog(testo, tipo);
}

// `nome` is both input and output: on return it holds the last name tried, which the caller must
// use for the printer check.
PrintControl* CorniceCedolino::ScegliStampante(QString& nome, const QString& impostata, const TestiStampante& testi)
{
    // The text is set before the event so that handlers find it on the document.
    const auto manca = [&](const QString& riga, const QString& errore) {
        Log(riga, lgmErrore);
        m_documento.setErroreDocumento(errore);
        m_motore.GeneraObjDocumentoError(od_ErroreStampante, &m_documento);
    };
    if (PrintControl* stampante = Comuni::DeterminaStampante(nome))
        return stampante;
    manca(testi.nonInstallata.arg(nome), testi.erroreNonInstallata);
    // Nothing to fall back to when the settings' printer is the one just tried.
    if (impostata != nome) {
        nome = impostata;
        if (PrintControl* stampante = Comuni::DeterminaStampante(nome))
            return stampante;
    }
    // Reached also when the fallback isn't installed, so a caller that gets null has had both
    // messages reported.
    manca(testi.nonImpostata, testi.erroreNonImpostata);
    return nullptr;
}

bool CorniceCedolino::ControllaStampante(const QString& nome)
{
    const QString prefisso = m_testi.routineStampante + QStringLiteral("> ");
    const ObjStampante* record =
        m_motore.InfoStampanti() ? m_motore.InfoStampanti()->ListaStampanti().ItemStampante(nome) : nullptr;
    if (!record) {
        const QString motivo = QStringLiteral("Impossibile recuperare la stampante da Windows. Riavviare il sistema per "
                                              "risolvere il problema");
        const QString riga = prefisso + QStringLiteral("Errore sulla stampante '%1'. ").arg(nome) + motivo;
        Log(riga, lgmErrore);
        m_documento.LogDocumento()->EventoLog(riga, lgmErrore);
        m_documento.setErroreDocumento(motivo);
        return false;
    }
    // Kept before the tests below, so the destructor asks for a new reading even when they refuse
    // the printer.
    m_stampanteControllata = record->PrinterName();
    const qint32 stato = record->status();
    // Compares whole values, not bits: low toner alone passes, low toner with paper out equals
    // none of the three and is refused.
    if (stato != PS_PRONTO && stato != PS_POWERSAVE && stato != PS_TONER_LOW) {
        Log(prefisso + QStringLiteral("Errore sulla stampante '%1'. Richiesto intervento utente").arg(nome), lgmErrore);
        return false;
    }
    // Three waiting jobs still pass, the fourth refuses.
    if (record->Jobs() >= 4) {
        Log(prefisso + QStringLiteral("La stampante '%1' era occupata. ").arg(nome) + m_testi.cedolinoOccupata,
            lgmAvviso);
        return false;
    }
    return true;
}

// Zero and negative codes count as success. On failure the job is aborted and the event raised
// here, so callers just return false and must not call EndDoc.
bool CorniceCedolino::Fallita(PrintControl& stampante)
{
    const long codice = stampante.ErrorCode();
    if (codice <= 0)
        return false;
    Log(m_testi.routine + QStringLiteral("> Esce. Errore Stampante: '%1'").arg(codice), lgmErrore);
    stampante.AbortDoc();
    m_motore.GeneraObjDocumentoError(od_ErroreStampaCedolino, &m_documento);
    return true;
}

// Remembers the shared control so that the destructor frees it; a job that never asks for it frees
// nothing.
ControlloImmagine& CorniceCedolino::LeadMain()
{
    m_lead = &frmNeed::Istanza().LeadMain();
    return *m_lead;
}

void CorniceCedolino::CreaPagine()
{
    ServerLibero libero(m_motore);
    m_documento.Pagine()->CreaPagine();
}

void CorniceCedolino::CreaImmagine(ObjPaginaDocumento& pagina)
{
    ServerLibero libero(m_motore);
    pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, true, true,
                              true, true);
}

// Pending events, and so other handlers, can run in here. The busy state held by this object is
// what turns away a second receipt started from one of them.
void CorniceCedolino::LasciaLavorare() const
{
    if (m_motore.ModoAsincrono())
        QCoreApplication::processEvents();
}

// Returns the height of `righeAltezza` lines, not of those printed. If 13 rows move the position
// by 2600, a line is 200 and 15 lines give 3000. An empty list gives 0 and avoids the division.
// The result must fit 16 bits, so at 24 lines one line may measure at most 1365.
qint16 CorniceCedolino::StampaRighe(PrintControl& stampante, const QStringList& righe, int righeAltezza)
{
    stampante.setFont(QFont(QStringLiteral("Courier New"), 9));
    const double inizio = stampante.CurrentY();
    for (const QString& riga : righe)
        stampante.PrintText(riga);
    // The height of one line is what one printed line moves the position down.
    const double riga = righe.isEmpty() ? 0.0 : (stampante.CurrentY() - inizio) / double(righe.size());
    return qint16(Italiano::Arrotonda(riga * righeAltezza));
}

// The last argument also cuts longer values, so the result has exactly `n` characters.
QString CorniceCedolino::In(const QString& valore, int n)
{
    return valore.leftJustified(n, u' ', true);
}

QString CorniceCedolino::Riga(const char* etichetta, const QString& valore, int blanks)
{
    return QStringLiteral("|    ") + QString::fromUtf8(etichetta) + QStringLiteral(": ") + valore + QString(blanks, u' ')
        + u'|';
}

// Leaves the document open on success; Concludi closes it. The height that the text returns is
// ignored, as nothing is placed below it.
bool CorniceCedolino::SoloTesto(PrintControl& stampante, const QString& lavoro, const TestoCedolino& testo)
{
    stampante.setJobName(lavoro);
    stampante.setCopies(1);
    stampante.setErrorCode(0);
    stampante.setOrientation(1);
    stampante.StartDoc();
    if (Fallita(stampante))
        return false;
    testo(stampante);
    return true;
}

// Prints one page only: the first that isn't a skipped cover. With a cover as page 1 and two more
// pages, page 2 is printed and the loop ends.
bool CorniceCedolino::ConImmagine(PrintControl& stampante, const QString& lavoro, bool saltaCopertine,
                                  bool ruotaSeOrizzontale, const TestoCedolino& testo)
{
    CreaPagine();
    ControlloImmagine& lead = LeadMain();
    stampante.setJobName(lavoro);
    stampante.setCopies(1);
    stampante.setErrorCode(0);
    for (const auto& pagina : *m_documento.Pagine()) {
        if (saltaCopertine && pagina->Copertina())
            continue;
        CreaImmagine(*pagina);
        LasciaLavorare();
        // The sheet is set up from this page before StartDoc opens the job, and the orientation
        // read further down comes from it.
        Comuni::StampaPagineDocumento(stampante, m_documento, pagina->NumeroPagina(), vldsA4, vlvsSelezioneAutomatica);
        if (Fallita(stampante))
            return false;
        stampante.StartDoc();
        if (Fallita(stampante))
            return false;
        // The text goes first because its height is the top of the image.
        const qint16 altezza = testo(stampante);
        // The portrait image of a landscape page is turned back onto the landscape sheet.
        const qint32 rotazione = ruotaSeOrizzontale && stampante.Orientation() != 1 ? -9000 : 0;
        Comuni::StampaImmagine(pagina->FileImmagine(), lead, stampante, 0, altezza, 0, 0, false, rotazione,
                               m_motore.LogMotore());
        LasciaLavorare();
        break;
    }
    return true;
}

// The error code is read again after EndDoc, so a failure while closing doesn't count as printed.
bool CorniceCedolino::Concludi(PrintControl& stampante, const QString& completata, const QString& rigaDocumento)
{
    stampante.EndDoc();
    if (Fallita(stampante))
        return false;
    Riuscita(completata, rigaDocumento);
    return true;
}

void CorniceCedolino::Riuscita(const QString& completata, const QString& rigaDocumento)
{
    Log(m_testi.routine + QStringLiteral("> ") + completata, lgmInformazione);
    // Read once, so that date and time in the line belong to the same moment even at midnight.
    const VbDate adesso = VbDate::Now();
    m_documento.LogDocumento()->EventoLog(
        rigaDocumento + QStringLiteral(" il '%1 %2'").arg(Italiano::FormatoData(adesso), Italiano::FormatoOra(adesso)),
        lgmInformazione);
    m_risultato = true;
}
