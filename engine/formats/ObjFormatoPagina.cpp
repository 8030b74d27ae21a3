/*
 * Gives a page format its access to the engine and prints its background image as a job of its
 * own. The printing path goes from the busy check through finding the printer and setting up the
 * job to painting the image through the LeadMain control of frmNeed, which is shared. After each
 * printer step the error code decides whether the job goes on. Failures end in the engine log or
 * in an error report, not with the caller.
 */
#include "engine/formats/ObjFormatoPagina.h"

#include "common/ErrorReport.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/frmNeed.h"
#include "engine/document/MotoreDocumenti.h"
#include "platform/print/PrintControl.h"

ObjFormatoPagina::ObjFormatoPagina()
    : m_contatorePagina(std::make_shared<CContatorePagina>())
{
}

ObjVelmora* ObjFormatoPagina::Container_ObjVelmora() const
{
    // The local pointer keeps the engine alive during the call. The raw pointer returned is not
    // owned by the caller.
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    return motore ? motore->Container_ObjVelmora() : nullptr;
}

void ObjFormatoPagina::StampaFormato(const QString& Stampante_DeviceName)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("ObjFormatoPagina"), QStringLiteral("StampaFormato"),
                             QStringLiteral("Variabile oggetto non impostata"));
        return;
    }
    // Asked before the guard below is set up on the same engine, so a refused call leaves without
    // touching the state of the running job.
    if (OccupatoGuard::Rifiuta(*motore, QStringLiteral("StampaFormato")))
        return;
    OccupatoGuard occupato(*motore, QStringLiteral("StampaFormato"));
    // Stays null until a printer has been found, so the release at the end does not touch the
    // shared control if an error comes earlier.
    ControlloImmagine* lead = nullptr;
    try {
        if (Stampante_DeviceName.isEmpty()) {
            motore->EventoLog(QStringLiteral("StampaFormato> Stampante non impostata"), lgmErrore);
            return;
        }
        motore->EventoLog(QStringLiteral("StampaFormato> Determino la stampante..."), lgmInformazione);
        PrintControl* stampante = Comuni::DeterminaStampante(Stampante_DeviceName);
        if (!stampante) {
            motore->EventoLog(QStringLiteral("StampaFormato> Stampante non installata nel sistema '")
                                  + Stampante_DeviceName + QLatin1Char('\''),
                              lgmErrore);
            return;
        }
        motore->EventoLog(QStringLiteral("StampaFormato> Stampante determinata '") + Stampante_DeviceName
                              + QLatin1Char('\''),
                          lgmInformazione);
        lead = &frmNeed::Istanza().LeadMain();

        stampante->setJobName(m_descrizione);
        stampante->setCopies(1);
        // Clears a code left by an earlier job. Every later step runs only while the code is 0 or
        // less, so an old one would stop this job before it starts.
        stampante->setErrorCode(0);
        Comuni::ImpostaFronteRetro(*stampante, vlsfrSingolo);
        bool riuscita = false;
        if (stampante->ErrorCode() <= 0) {
            stampante->setOrientation(m_orientamentoImmagine == vlopOrizzontale ? 2 : 1);
            stampante->StartDoc();
            if (stampante->ErrorCode() <= 0) {
                Comuni::StampaImmagine(m_fileImmagine, *lead, *stampante, 0, 0, 0, 0, false, 0, motore->LogMotore());
                // The shared image is given back as soon as it is painted. The release at the end
                // of the method covers an exception before this point.
                lead->Libera();
                if (stampante->ErrorCode() <= 0)
                    stampante->EndDoc();
                // Read again, because closing the job can itself fail.
                riuscita = stampante->ErrorCode() <= 0;
            }
        }
        if (!riuscita) {
            // Kept before the abort, which may change the printer's code.
            const long codice = stampante->ErrorCode();
            motore->EventoLog(QStringLiteral("StampaFormato> Errore Stampante: '") + QString::number(codice)
                                  + QLatin1Char('\''),
                              lgmErrore);
            stampante->AbortDoc();
        }
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjFormatoPagina"), QStringLiteral("StampaFormato"), errore);
    }
    if (lead)
        lead->Libera();
}
