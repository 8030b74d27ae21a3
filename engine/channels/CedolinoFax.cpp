/*
 * Prints two things for a fax document: a framed text receipt, alone or with a page image below
 * it, and a paper copy of the pages. Both jobs first refuse when there is no document or the
 * engine is busy, then build a CorniceCedolino, whose destructor cleans up on each way out. The
 * printer is picked and checked before the job starts, and the success event is raised once
 * Concludi has closed the job without an error. Exceptions thrown by the job are reported and
 * turned into false.
 */
#include "engine/channels/CDatiFaxModem.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CorniceCedolino.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/queues/CProprietaFax.h"
#include "platform/print/PrintControl.h"

namespace {

// The first two texts head the log lines of the job and of the printer check; the third ends the
// line logged when the printer already has four or more jobs.
const CorniceCedolino::Testi testiCedolino{QStringLiteral("StampaCedolinoFax"), QStringLiteral("StampaCedolinoFax"),
                                           QStringLiteral("Il cedolino sarà stampato quando possibile")};
// A log line and a document error for a name that can't be found, then the same pair for when
// nothing is left to try. '%1' takes the name tried.
const CorniceCedolino::TestiStampante stampanteCedolino{
    QStringLiteral("StampaCedolinoFax> Stampante non installata nel sistema '%1'"),
    QStringLiteral("Stampante non installata nel sistema per il cedolino del fax. Provo stampa su stampante predefinita "
                   "per i cedolini"),
    QStringLiteral("StampaCedolinoFax> Stampante non impostata"), QStringLiteral("Stampante non impostata per il cedolino del fax")};
const CorniceCedolino::Testi testiCopia{QStringLiteral("StampaSupportoCartaceoFax"),
                                        QStringLiteral("StampaSupportoCartaceoFax"),
                                        QStringLiteral("Il cedolino sarà stampato quando possibile")};

QString In(const QString& valore, int n)
{
    return CorniceCedolino::In(valore, n);
}

// The right edge stays straight only if the value's width plus `blanks` makes 61, as in 10 + 51,
// 20 + 41 or 40 + 21. With 5 characters before the 15-character label, the colon and space after
// it and the closing bar, the row is then 84 wide.
QString Riga(const char* etichetta, const QString& valore, int blanks)
{
    return CorniceCedolino::Riga(etichetta, valore, blanks);
}

const QString bordoFine = CorniceCedolino::BordoFine();

} // namespace

// The document is dereferenced without a check, so it must be set; StampaCedolino makes sure of
// that before it prints.
QStringList CDatiFaxModem::RigheCedolino(bool conAggiuntivi)
{
    ObjDocumento& d = *Container_ObjDocumento();
    const enmStatoDocumento stato = d.StatoDocumento();
    // Any state other than these two reads as queued.
    const QString esito = stato == vlsdElaborato ? QStringLiteral("Inviato")
        : stato == vlsdRespinto                  ? QStringLiteral("Respinto")
                                                 : QStringLiteral("In coda");
    // The page count appears only for an elaborated fax with no error text; otherwise that row
    // shows the error, blank if there is none. Dates don't pass through In: their blanks count on
    // 10 characters for the day and 16 with the minutes.
    QStringList righe{
        QStringLiteral("+------------------------------------------------------- Cedolino documento fax ---+"),
        Riga("ID Documento   ", In(d.IdDocumento(), 10), 51),
        Riga("E S I T O      ", In(esito, 20), 41),
        CorniceCedolino::RigaVuota(),
        Riga("Inviato a      ", In(m_societaDestinatario, 40), 21),
        Riga("All'attenzione ", In(m_nomeDestinatario, 40), 21),
        Riga("Numero Fax     ", In(NumeroFax()->NumeroEsteso(true), 30), 31),
        Riga("Descrizione    ", In(d.DescrizioneDocumento(), 40), 21),
        Riga("Documento del  ", Italiano::FormatoData(d.DataDocumento()), 51),
        Riga("Elaborato il   ", Italiano::FormatoDataMinuti(d.OraDocumentoElaborato()), 45),
        Riga("Utente         ", In(d.UtenteDocumento(), 40), 21),
        stato == vlsdElaborato && d.ErroreDocumento().isEmpty()
            ? Riga("Pagine inviate ", In(QString::number(m_pagineInviate), 40), 21)
            : Riga("Errore         ", In(d.ErroreDocumento(), 40), 21),
        bordoFine,
    };
    // Notes use nearly the full width: 3 + 80 + 1 is again 84. A longer note is cut, and a second
    // border closes the block.
    if (conAggiuntivi) {
        for (const QString& nota : m_notaFrontespizio)
            righe << QStringLiteral("|  ") + In(nota, 80) + u'|';
        righe << bordoFine;
    }
    return righe;
}

// The text has 13 rows but the height returned is that of 15, which leaves two blank lines above
// the image.
qint16 CDatiFaxModem::StampaDatiCedolino(PrintControl& objectStampante)
{
    return CorniceCedolino::StampaRighe(objectStampante, RigheCedolino(false), 15);
}

// There are 14 rows besides the notes, so up to ten notes fit in the 24 lines before the image
// would overlap them.
qint16 CDatiFaxModem::StampaDatiCedolinoConAggiuntivi(PrintControl& objectStampante)
{
    return CorniceCedolino::StampaRighe(objectStampante, RigheCedolino(true), 24);
}

bool CDatiFaxModem::StampaCedolino(enmTipoCedolinoFax TipoCedolino, const QString& Stampante_DeviceName)
{
    ObjDocumento* documento = Container_ObjDocumento();
    // Has to come before the constructor, which dereferences the engine that Rifiuta tests for.
    if (!documento || CorniceCedolino::Rifiuta(*documento, testiCedolino))
        return false;
    CorniceCedolino cornice(*documento, testiCedolino);
    try {
        // The caller's printer wins, then the one kept with the fax, then the one in the settings.
        QString nome = Stampante_DeviceName;
        if (nome.isEmpty())
            nome = m_nomeStampanteCedolino;
        if (nome.isEmpty())
            nome = cornice.Motore().ProprietaFax()->NomeStampanteCedolinoFax();
        // `nome` may come back changed to the settings' printer, so the check that follows looks
        // at the printer really used.
        PrintControl* stampante = cornice.ScegliStampante(nome, cornice.Motore().ProprietaFax()->NomeStampanteCedolinoFax(),
                                                          stampanteCedolino);
        if (!stampante || !cornice.ControllaStampante(nome))
            return false;
        const QString lavoro = QStringLiteral("Stampa cedolino del documento '%1'").arg(documento->IdDocumento());
        // A model outside the three known ones prints the text alone.
        const bool stampato = TipoCedolino != vltcfImmagine && TipoCedolino != vltcfDatiAggiuntiviConImmagine
            ? cornice.SoloTesto(*stampante, lavoro, [this](PrintControl& s) { return StampaDatiCedolino(s); })
            : cornice.ConImmagine(*stampante, lavoro, true, true, [&](PrintControl& s) {
                  // The height returned here is where ConImmagine starts the image; its two flags
                  // skip cover pages and turn the image on a landscape sheet.
                  return TipoCedolino == vltcfImmagine ? StampaDatiCedolino(s) : StampaDatiCedolinoConAggiuntivi(s);
              });
        // Concludi must not run after a failed start, because Fallita has already aborted that
        // job.
        if (!stampato
            || !cornice.Concludi(*stampante, QStringLiteral("Stampa cedolino fax completata"),
                                 QStringLiteral("Il documento è stato stampato correttamente")))
            return false;
        cornice.Motore().GeneraObjDocumentoStampaCedolino(documento);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiFaxModem"), QStringLiteral("StampaCedolino"), errore);
        return false;
    }
    return cornice.Risultato();
}

bool CDatiFaxModem::StampaCopiaCartacea(const QString& Stampante_DeviceName)
{
    ObjDocumento* documento = Container_ObjDocumento();
    if (!documento || CorniceCedolino::Rifiuta(*documento, testiCopia))
        return false;
    CorniceCedolino cornice(*documento, testiCopia);
    MotoreStampa& motore = cornice.Motore();
    try {
        QString nome = Stampante_DeviceName;
        // Only a rejected fax goes to the printer for rejected ones; one still queued uses the
        // printer for sent faxes.
        if (nome.isEmpty())
            nome = documento->StatoDocumento() == vlsdRespinto ? motore.ProprietaFax()->NomeStampanteFaxRespinti()
                                                               : motore.ProprietaFax()->NomeStampanteFaxInviati();
        // Unlike the receipt, the copy has no fallback printer: an empty or unknown name ends it.
        // The error text is set before the event, so a handler can already read it.
        if (nome.isEmpty()) {
            cornice.Log(QStringLiteral("StampaSupportoCartaceoFax> Stampante non impostata"), lgmErrore);
            documento->setErroreDocumento(QStringLiteral("Stampante non impostata per il supporto cartaceo del fax"));
            motore.GeneraObjDocumentoError(od_ErroreStampante, documento);
            return false;
        }
        PrintControl* stampante = Comuni::DeterminaStampante(nome);
        if (!stampante) {
            cornice.Log(QStringLiteral("StampaSupportoCartaceoFax> Stampante non installata nel sistema '%1'").arg(nome),
                        lgmErrore);
            documento->setErroreDocumento(
                QStringLiteral("Stampante non installata nel sistema per il supporto cartaceo del fax "));
            motore.GeneraObjDocumentoError(od_ErroreStampante, documento);
            return false;
        }
        if (!cornice.ControllaStampante(nome))
            return false;
        // The print set-up and the loop below work on the pages created here.
        cornice.CreaPagine();
        ControlloImmagine& lead = cornice.LeadMain();
        stampante->setJobName(QStringLiteral("Stampa supporto cartaceo del documento '%1'").arg(documento->IdDocumento()));
        stampante->setCopies(1);
        // Fallita judges by this code, so a value left from before would abort the new job at its
        // first check.
        stampante->setErrorCode(0);
        // The whole job takes the set-up of page 1.
        Comuni::StampaPagineDocumento(*stampante, *documento, 1, vldsA4, vlvsSelezioneAutomatica);
        if (cornice.Fallita(*stampante))
            return false;
        stampante->StartDoc();
        if (cornice.Fallita(*stampante))
            return false;
        for (const auto& pagina : *documento->Pagine()) {
            // StartDoc has already opened the first sheet, so a fax of three pages calls NewPage
            // twice.
            if (pagina->NumeroPagina() > 1) {
                stampante->NewPage();
                if (cornice.Fallita(*stampante))
                    return false;
            }
            // The page's image has to exist before StampaImmagine is given its file.
            cornice.CreaImmagine(*pagina);
            cornice.LasciaLavorare();
            Comuni::StampaImmagine(pagina->FileImmagine(), lead, *stampante, 0, 0, 0, 0, false, 0, motore.LogMotore());
            cornice.LasciaLavorare();
        }
        if (!cornice.Concludi(*stampante, QStringLiteral("Stampa cedolino fax completata"),
                              QStringLiteral("La copia cartacea del documento è stata stampata correttamente")))
            return false;
        motore.GeneraObjDocumentoStampaCopiaCartacea(documento);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiFaxModem"), QStringLiteral("StampaCopiaCartacea"), errore);
        return false;
    }
    return cornice.Risultato();
}
