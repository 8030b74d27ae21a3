/*
 * Prints document pages in two ways. SuStampante prints one page as a job of its own: it finds the
 * printer, redraws the page image, prepares the job and sends it. PerDocumento adds a page, and
 * the back image of its format if there is one, to the printer object it is given; it neither
 * starts nor ends the job, and its result tells the caller whether to cancel. In both, a standard
 * exception thrown while printing is reported and not passed on.
 */
#include "engine/formats/StampaPagine.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/PrintControl.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Errors are reported under this class name, not under StampaPagine, so look for them there.
const QString Classe = QStringLiteral("ObjPaginaDocumento");

// Lets the platform process pending messages once, in asynchronous mode.
void Pausa(const MotoreDocumenti& motore)
{
    // Each call makes a full pass of the event loop, unlike PausaVoci::Pausa, which limits how
    // often it does so. Handlers may run here, so the state of the engine can change across a
    // pause.
    if (motore.ModoAsincrono())
        QCoreApplication::processEvents();
}

// Puts ServerOccupato back to True when the call in between has cleared it, on any exit.
class OccupatoRipristinato {
public:
    explicit OccupatoRipristinato(MotoreDocumenti& motore) : m_motore(motore) { m_motore.setServerOccupato(false); }
    // Sets the flag without looking at what it was before, so this class fits only where the
    // engine is already marked busy. Copying is deleted because a copy would set the flag at a
    // second, unexpected moment.
    ~OccupatoRipristinato() { m_motore.setServerOccupato(true); }
    OccupatoRipristinato(const OccupatoRipristinato&) = delete;
    OccupatoRipristinato& operator=(const OccupatoRipristinato&) = delete;

private:
    MotoreDocumenti& m_motore;
};

void Stampa(MotoreDocumenti& motore, ObjPaginaDocumento& pagina, ObjDocumento& documento, const QString& nomeStampante)
{
    PrintControl* stampante = Comuni::DeterminaStampante(nomeStampante);
    if (!stampante) {
        motore.EventoLog(QStringLiteral("StampaPagina> Stampante non installata nel sistema"), lgmErrore);
        motore.GeneraObjDocumentoError(od_StampanteNonInstallata, &documento);
        return;
    }

    bool disegnata = false;
    {
        // the drawing marks the engine busy itself
        OccupatoRipristinato libero(motore);
        disegnata = pagina.CreaImmaginePagina();
    }
    // Without a fresh image the page is not printed: the file or LeadMain would hold an earlier picture.
    if (!disegnata) {
        motore.EventoLog(QStringLiteral("StampaPagina> Immagine della pagina non creata: pagina non stampata"),
                         lgmErrore);
        return;
    }
    ControlloImmagine& lead = frmNeed::Istanza().LeadMain();

    // Page 3 of a document described as "Fattura" gets the job name "Fattura Pagina 3".
    stampante->setJobName(documento.DescrizioneDocumento() + QStringLiteral(" Pagina ")
                          + QString::number(pagina.NumeroPagina()));
    stampante->setCopies(1);
    // A code left from an earlier use of the printer would make the check below skip this job.
    stampante->setErrorCode(0);
    Comuni::StampaPagineDocumento(*stampante, documento, 1, vldsAutomatico, documento.DatiStampa()->BinStampante());

    bool riuscita = false;
    // Codes above zero count as errors. The code is read after the setup, after StartDoc and after
    // EndDoc, and riuscita becomes true only if all three readings are good; otherwise the failure
    // branch below raises the event and logs the code.
    if (stampante->ErrorCode() <= 0) {
        stampante->StartDoc();
        if (stampante->ErrorCode() <= 0) {
            Comuni::StampaImmagine(pagina.FileImmagine(), lead, *stampante, 0, 0, 0, 0, false, 0, motore.LogMotore());
            stampante->EndDoc();
            riuscita = stampante->ErrorCode() <= 0;
        }
    }
    if (!riuscita) {
        motore.GeneraObjPaginaDocumentoError(opd_ErroreStampante);
        motore.EventoLog(QStringLiteral("StampaPagina> Errore Stampante: '") + QString::number(stampante->ErrorCode())
                             + QLatin1Char('\''),
                         lgmErrore);
    }
}

} // namespace

void StampaPagine::SuStampante(MotoreDocumenti& motore, ObjPaginaDocumento& pagina, ObjDocumento& documento,
                               const QString& nomeStampante)
{
    // Only the printing is inside the try, so the two steps after it also run when Stampa returns
    // early or throws a standard exception. In this way the shared LeadMain is emptied whatever
    // the outcome.
    try {
        Stampa(motore, pagina, documento, nomeStampante);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPagina"), errore);
    }
    // the printer just used is read at the status poller's next tick
    motore.VerificaStampanteUsata(nomeStampante);
    frmNeed::Istanza().LeadMain().Libera();
}

bool StampaPagine::PerDocumento(ObjPaginaDocumento& pagina, ControlloImmagine& objectLead,
                                PrintControl& objectStampante, bool IgnoraFronteRetro, qint16 MargineSinitro,
                                qint16 MargineSuperiore, qint16 MargineDestro, qint16 MargineInferiore,
                                bool MantieniProporzioni)
{
    // Only the progress call near the end is given this variable. Without an engine, or when an
    // exception comes before that call, the result is false, so an error by itself does not ask
    // for a cancel.
    bool annulla = false;
    // Holding the shared pointer keeps the engine alive during the pauses, when event handlers may
    // run.
    const std::shared_ptr<MotoreDocumenti> motore = MotoreDi(pagina);
    ObjDocumento* documento = pagina.Container_ObjDocumento();
    if (!motore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPaginaPerDocumento"),
                             QStringLiteral("Variabile oggetto non impostata"));
        return annulla;
    }
    try {
        const QString retro = pagina.FormatoPagina() ? pagina.FormatoPagina()->IDFormatoRetro() : QString();
        // The back is printed only if the caller does not exclude it, the format names one and
        // Duplex is not 1. When this is false, the step to a front page is skipped too.
        const bool fronteRetro = !IgnoraFronteRetro && !retro.isEmpty() && objectStampante.Duplex() != 1;

        Pausa(*motore);
        // the page goes on the front of a sheet
        if (fronteRetro && objectStampante.CurrentPage() % 2 == 0)
            objectStampante.NewPage();
        Comuni::StampaImmagine(pagina.FileImmagine(), objectLead, objectStampante, MargineSinitro, MargineSuperiore,
                               MargineDestro, MargineInferiore, MantieniProporzioni, 0, motore->LogMotore());
        // The same text is logged twice: right after the front, and again once the back has been
        // dealt with.
        const QString riga = QStringLiteral("StampaDocumento> Pagina '") + QString::number(pagina.NumeroPagina())
            + QStringLiteral("' stampata. ID Documento: '") + documento->IdDocumento() + QLatin1Char('\'');
        motore->EventoLog(riga, lgmInformazione);
        Pausa(*motore);

        ColFormatiPagine* formati = motore->FormatiPagine();
        // If the engine has no list of formats, or retro is not in it, the front stands alone: no
        // new page is started and nothing is logged.
        if (fronteRetro && formati && formati->ExistsFormato(retro)) {
            const QString file = formati->ItemFormato(retro)->FileImmagine();
            // a missing back image leaves the back of the sheet blank: one new page, as for a present one
            if (!QFileInfo(file).isFile()) {
                const QString testo =
                    QStringLiteral("StampaPaginaPerDocumento> File non trovato '") + file + QLatin1Char('\'');
                motore->EventoLog(testo, lgmErrore);
                documento->EventoLogDocumento(testo, lgmErrore);
            }
            // A front on page 3 gets its back on page 4. If the next call still finds CurrentPage
            // at 4, the parity test above moves its front to page 5.
            objectStampante.NewPage();
            Comuni::StampaImmagine(file, objectLead, objectStampante, MargineSinitro, MargineSuperiore, MargineDestro,
                                   MargineInferiore, MantieniProporzioni, 0, motore->LogMotore());
        }
        Pausa(*motore);
        motore->EventoLog(riga, lgmInformazione);
        // Comes after both sides, so progress for a page is announced only once its back has been
        // handled as well.
        motore->GeneraObjDocumentoAvanzamentoStampa(pagina.NumeroPagina(), documento, annulla);
        Pausa(*motore);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPaginaPerDocumento"), errore);
    }
    return annulla;
}
