/*
 * Builds a queued document, links it to the engine, and carries out its moves, saves, log lines
 * and fax index file. The engine is held by a weak pointer, so a method that needs it locks it
 * once and keeps that reference until it returns. A move checks the engine's flags, lets the
 * channel list change the state, stamps the time, sets the follow-up marks, saves the header and
 * then raises the event. The log and the four data blocks are made at first use. The id has to be
 * set before linking, as the log file is named after it.
 */
#include "engine/document/ObjDocumento.h"

#include "common/ErrorReport.h"
#include "common/ListaTesto.h"
#include "common/PasswordProtetta.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/CContainer.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/document/TestataFileDocumento.h"
#include "engine/queues/CDatiNotifica.h"

#include <QDir>
#include <QFileInfo>

// The container and the page list both receive a plain pointer to this document, so neither may
// use it after the destructor has run. No engine is linked yet and no log is made here.
ObjDocumento::ObjDocumento()
    : m_containerSubObject(CContainer::Crea(this))
{
    m_pagine = std::make_shared<ColPagineDocumento>();
    m_pagine->setContainer_ObjDocumento(this);
}

ObjDocumento::~ObjDocumento()
{
    // The log is closed first, while the rest of the document still stands. A document that never
    // used its log has nothing to close.
    if (m_logDocumento)
        m_logDocumento->TerminaLog();
    // The data blocks and the pages hold a plain pointer back to the document, so they go while it
    // is still whole, ahead of the container.
    m_datiStampa.reset();
    m_datiFaxModem.reset();
    m_datiEmail.reset();
    m_datiNotifica.reset();
    m_pagine.reset();
    m_logDocumento.reset();
    // Rilascia comes before the document drops its own reference: GetContainerSubObject hands out
    // shared copies, so the container object itself may live on after the document.
    m_containerSubObject->Rilascia();
    m_containerSubObject.reset();
}

QString ObjDocumento::DescrizioneStato(qint32 stato)
{
    // The parameter is a plain number so that a value outside the five states still gives a
    // readable text with that number in it.
    switch (stato) {
    case vlsdInCoda: return QStringLiteral("In coda");
    case vlsdInUscita: return QStringLiteral("In uscita");
    case vlsdInConferma: return QStringLiteral("In attesa di responso");
    case vlsdElaborato: return QStringLiteral("Elaborato");
    case vlsdRespinto: return QStringLiteral("Respinto");
    default: return QStringLiteral("Stato sconosciuto %1").arg(stato);
    }
}

QString ObjDocumento::StatoDocumentoDesc() const
{
    return DescrizioneStato(m_statoDocumento);
}

QString ObjDocumento::FileDocumento() const
{
    // With folder and name both empty this gives "/", not an empty string. SalvaDocumento
    // therefore tests for a regular file and not for an empty path.
    return m_percorsoFileDocumento + QLatin1Char('/') + m_nomeFileDocumento;
}

QString ObjDocumento::FileCorpoImmagine() const
{
    return m_percorsoFileCorpoImmagine + QLatin1Char('/') + m_nomeFileCorpoImmagine;
}

QString ObjDocumento::FileCorpoOriginale() const
{
    return m_percorsoFileCorpoOriginale + QLatin1Char('/') + m_nomeFileCorpoOriginale;
}

QString ObjDocumento::FileDiServizio(const QString& cartella, const QString& nome) const
{
    // An empty answer stands for no engine, no working folder, a name that is not plain, or a join
    // that Percorsi::Unisci turns down. Callers have to test for it before they touch the disk.
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore || motore->PercorsoApplicazione().isEmpty() || !Percorsi::NomeSemplice(nome))
        return QString();
    // For the folder "TmpVelSrv" and the name "A12" the part joined to the working folder is
    // "TmpVelSrv/A12".
    return Percorsi::Unisci(motore->PercorsoApplicazione(), cartella + QLatin1Char('/') + nome).value_or(QString());
}

QString ObjDocumento::PercorsoFileIfp() const
{
    return FileDiServizio(QStringLiteral("TmpVelSrv"), m_idDocumento);
}

QByteArray ObjDocumento::ContenutoFileIfp()
{
    // DatiFaxModem makes the fax block when there is none, which is why this method cannot be
    // const. A document without fax data thus still yields all its lines, with the values of a new
    // block.
    CDatiFaxModem* fax = DatiFaxModem();
    CNumeroFax* numero = fax->NumeroFax();
    // Labels pass through fromUtf8 because one of them, "Società destinatario fax", has a letter
    // outside ASCII.
    const auto riga = [](const char* etichetta, const QString& valore) {
        return ListaTesto::Scrittore().testo(QString::fromUtf8(etichetta)).testo(valore).riga();
    };
    QByteArray contenuto = riga("Versione file ifp", QStringLiteral("01.00.00"));
    contenuto += riga("Id documento", m_idDocumento);
    // The date goes through the writer's own date field and not through the text helper, so its
    // format is decided in ListaTesto.
    contenuto += ListaTesto::Scrittore().testo(QStringLiteral("Data documento")).data(m_dataDocumento).riga();
    contenuto += riga("Descrizione documento", m_descrizioneDocumento);
    contenuto += riga("Sigla cliente documento", m_siglaClienteDocumento);
    contenuto += riga("Codice ditta documento", m_codiceDittaDocumento);
    contenuto += riga("Utente documento", m_utenteDocumento);
    contenuto += riga("Codice intestatario documento", m_codiceIntestatarioDocumento);
    contenuto += riga("Ragione sociale intestatario documento", m_ragSocIntestatarioDocumento);
    contenuto += riga("Prefisso internazionale fax", numero->PrefissoInternazionale());
    contenuto += riga("Prefisso locale fax", numero->PrefissoLocale());
    contenuto += riga("Numero fax", numero->Numero());
    contenuto += riga("Nome destinatario fax", fax->NomeDestinatario());
    contenuto += riga("Società destinatario fax", fax->SocietaDestinatario());
    contenuto += riga("Oggetto fax", fax->Oggetto());
    contenuto += riga("Mittente", fax->Mittente());
    contenuto += riga("Email alternativo fax", fax->IndirizzoEmail());
    return contenuto;
}

QString ObjDocumento::CreaFileIfp()
{
    // The log helper keeps its own shared copy of the engine and stays silent without one. The
    // missing engine then shows up as an empty folder path, reported as error 76.
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    const auto log = [motore](const QString& testo) {
        if (motore)
            motore->EventoLog(testo, lgmInformazione);
    };
    log(QStringLiteral("CreFileIfp> Entra"));
    // The result stays empty until the file is known to be there, so a failure at any step answers
    // "" after the catch has reported it.
    QString risultato;
    try {
        const QString cartella = PercorsoFileIfp();
        if (cartella.isEmpty())
            GeneraErrore(76, NomeMotore(), QStringLiteral("Cartella delle pagine del documento non disponibile"));
        // The folder is tested first because mkdir also answers false for one that already exists.
        // mkdir makes the last level only, so "TmpVelSrv" itself must already be there.
        if (!QFileInfo(cartella).isDir() && !QDir().mkdir(cartella))
            GeneraErrore(76, NomeMotore(), QStringLiteral("Impossibile creare la cartella '%1'").arg(cartella));
        const QString nome = m_idDocumento + QStringLiteral(".ifp");
        const QString file = cartella + QLatin1Char('/') + nome;
        // An existing file is kept as it is: changes made to the document or its fax data after
        // the first call do not reach it.
        if (QFileInfo::exists(file)) {
            risultato = nome;
            log(QStringLiteral("CreaFileIfp> Esce. Il file 'ifp' era già stato creato"));
            return risultato;
        }
        // Written whole under a temporary name, so a file at this name is always complete.
        if (!Percorsi::ScriviAtomico(file, ContenutoFileIfp()))
            GeneraErrore(75, NomeMotore(), QStringLiteral("Impossibile scrivere il file '%1'").arg(file));
        risultato = nome;
        log(QStringLiteral("CreaFileIfp> Esce. File 'ifp' creato"));
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjDocumento"), QStringLiteral("CreaFileIfp"), errore);
    }
    return risultato;
}

CDatiStampa* ObjDocumento::DatiStampa()
{
    // The back link is set once, when the block is made. The caller gets a plain pointer that the
    // document owns and that ends with it; the three accessors below work the same way.
    if (!m_datiStampa) {
        m_datiStampa = std::make_unique<CDatiStampa>();
        m_datiStampa->setContainer_ObjDocumento(this);
    }
    return m_datiStampa.get();
}

CDatiFaxModem* ObjDocumento::DatiFaxModem()
{
    if (!m_datiFaxModem) {
        m_datiFaxModem = std::make_unique<CDatiFaxModem>();
        m_datiFaxModem->setContainer_ObjDocumento(this);
    }
    return m_datiFaxModem.get();
}

CDatiEmail* ObjDocumento::DatiEmail()
{
    if (!m_datiEmail) {
        m_datiEmail = std::make_unique<CDatiEmail>();
        m_datiEmail->setContainer_ObjDocumento(this);
    }
    return m_datiEmail.get();
}

CDatiNotifica* ObjDocumento::DatiNotifica()
{
    if (!m_datiNotifica) {
        m_datiNotifica = std::make_unique<CDatiNotifica>();
        m_datiNotifica->setContainer_ObjDocumento(this);
    }
    return m_datiNotifica.get();
}

std::shared_ptr<MotoreDocumenti> MotoreDi(const ObjDocumento& documento)
{
    return documento.Motore();
}

ObjVelmora* ObjDocumento::Container_ObjVelmora() const
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    return motore ? motore->Container_ObjVelmora() : nullptr;
}

void ObjDocumento::setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> legame)
{
    Collega(std::move(legame), false);
}

void ObjDocumento::CollegaRicaricato(std::weak_ptr<MotoreDocumenti> legame)
{
    Collega(std::move(legame), true);
}

void ObjDocumento::Collega(std::weak_ptr<MotoreDocumenti> legame, bool logDifferito)
{
    // The link is stored before anything else, since Motore and LogDocumento read it. A null or
    // expired link ends here and leaves the log unopened.
    m_motore = std::move(legame);
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore)
        return;
    // A log used before the link exists but has no file yet, so it is opened now. Otherwise it is
    // made at once, unless the caller asked to wait for its first use.
    if (m_logDocumento)
        ApriLog(*m_logDocumento, *motore);
    else if (!logDifferito)
        LogDocumento();
}

void ObjDocumento::ApriLog(ObjLogs& log, const MotoreDocumenti& motore) const
{
    // The id names the log file, so only a plain file name opens it.
    if (Percorsi::NomeSemplice(m_idDocumento))
        log.InizializzaLog(m_idDocumento, motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti"), false);
}

ObjLogs* ObjDocumento::LogDocumento() const
{
    if (m_logDocumento)
        return m_logDocumento.get();
    // A new log lives in the thread that makes it, and moveToThread can only push an object out of
    // the thread it lives in, so the move has to be done here by its maker.
    m_logDocumento = std::make_unique<ObjLogs>();
    // The log belongs to the document's thread, whichever thread used it first.
    if (m_logDocumento->thread() != thread())
        m_logDocumento->moveToThread(thread());
    // Without an engine the log is still returned, just not opened. Later calls return it straight
    // away, so it is Collega that opens it once the link arrives.
    if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
        ApriLog(*m_logDocumento, *motore);
    return m_logDocumento.get();
}

QString ObjDocumento::FileLog() const
{
    // Asking for the name makes the log, and opens it if the engine is linked, when it was not in
    // use before.
    return LogDocumento()->FileLog();
}

void ObjDocumento::RefreshLog()
{
    if (m_logDocumento)
        m_logDocumento->RefreshLog();
}

void ObjDocumento::EventoLogDocumento(const QString& testo, LogTipiEventi tipo) const
{
    LogDocumento()->EventoLog(testo, tipo);
}

bool ObjDocumento::SpostaNellaLista(MotoreDocumenti& motore, enmStatoDocumento CodaDocumento)
{
    // For a document that no shared_ptr owns, lock gives null and the move is refused, where
    // shared_from_this would throw. The local reference keeps the document alive while the list
    // moves it.
    const std::shared_ptr<ObjDocumento> questo = weak_from_this().lock();
    return questo && motore.SpostaNelCanale(questo, CodaDocumento);
}

void ObjDocumento::SegnaSpostamento(MotoreDocumenti& motore, enmStatoDocumento vecchioStato)
{
    // m_statoDocumento must already be the new state here. The marks are set before the save, so
    // the header is written from the document as the move left it.
    setMarcatoPerFileRiepilogo(true);
    // A state other than the three waiting ones counts as final. Moving a fax to vlsdElaborato
    // sets its slip, print and notification marks; moving it back to vlsdInCoda clears them.
    const bool finale = m_statoDocumento != vlsdInCoda && m_statoDocumento != vlsdInUscita
        && m_statoDocumento != vlsdInConferma;
    if (m_tipoDocumento == vltdFax) {
        CDatiFaxModem* fax = DatiFaxModem();
        // A fax put back in the queue starts afresh: no next attempt time, no attempts counted and
        // no pages sent.
        if (m_statoDocumento == vlsdInCoda) {
            fax->setProssimoTentativoInvio(VbDate());
            fax->setTentativiInvio(0);
            fax->setPagineInviate(0);
        }
        fax->setMarcatoPerCedolinoPeriodico(finale);
        fax->setMarcatoPerCedolino(finale);
        fax->setMarcatoPerStampa(finale);
        DatiNotifica()->setNotificare(finale);
    } else if (m_tipoDocumento == vltdEmail) {
        CDatiEmail* email = DatiEmail();
        email->setMarcatoPerCedolinoPeriodico(finale);
        email->setMarcatoPerCedolino(finale);
        email->setMarcatoPerStampa(finale);
        DatiNotifica()->setNotificare(finale);
    }
    {
        // SalvaDocumento turns back while the engine is marked busy, and the move in progress
        // holds that mark, so the save needs this scope.
        ServerLibero libero(motore);
        SalvaDocumento();
    }
    // The event gets a scope of its own, because a handler that saves or moves a document would be
    // turned back by the same check. It comes after the save and is raised even if that failed.
    ServerLibero libero(motore);
    motore.GeneraObjDocumentoNuovoStato(this, vecchioStato);
}

bool ObjDocumento::SpostaDocumentoIn(enmStatoDocumento CodaDocumento)
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("ObjDocumento"), QStringLiteral("SpostaDocumentoIn"),
                             QStringLiteral("Documento non collegato al server"));
        return false;
    }
    if (motore->ServerOccupato()) {
        motore->EventoLog(QStringLiteral("SpostaIn> Server occupato"), lgmAvviso);
        return false;
    }
    if (motore->RichiestoShutdown()) {
        motore->EventoLog(QStringLiteral("SpostaIn> Richiesto shutdown"), lgmAvviso);
        return false;
    }
    // A move to the current state is no move: false, with no log line, save or event.
    if (m_statoDocumento == CodaDocumento)
        return false;
    motore->EventoLog(QStringLiteral("SpostaDocumentoIn> Entra. Id documento '%1'").arg(m_idDocumento),
                      lgmInformazione);
    bool spostato = false;
    try {
        // Read before the guard is built, so that it tells whether the engine itself asked for
        // this move. If not, the move counts as the user's.
        const bool spostamentoInterno = motore->ServerOccupatoInterno();
        OccupatoGuard occupato(*motore);
        // Kept now because the channel list changes m_statoDocumento during the move, while the
        // log lines and the event still need the old state.
        const enmStatoDocumento vecchioStato = m_statoDocumento;
        const QString testoVecchio = QStringLiteral("'%1'").arg(DescrizioneStato(vecchioStato));
        spostato = SpostaNellaLista(*motore, CodaDocumento);
        QString testoNuovo = QStringLiteral("'Destinazione sconosciuta %1'").arg(static_cast<qint32>(CodaDocumento));
        // The range test relies on vlsdInCoda being the lowest state and vlsdRespinto the highest.
        // The default case below stamps processed and rejected documents alike.
        if (spostato && m_statoDocumento >= vlsdInCoda && m_statoDocumento <= vlsdRespinto) {
            testoNuovo = QStringLiteral("'%1'").arg(DescrizioneStato(m_statoDocumento));
            const VbDate adesso = VbDate::Now();
            switch (m_statoDocumento) {
            case vlsdInCoda: m_oraDocumentoInCoda = adesso; break;
            case vlsdInUscita: m_oraDocumentoInUscita = adesso; break;
            case vlsdInConferma: m_oraDocumentoInConferma = adesso; break;
            default: m_oraDocumentoElaborato = adesso; break;
            }
            // A manual move replaces the error text the document had; a move by the engine leaves
            // it for the engine to set.
            if (!spostamentoInterno)
                m_erroreDocumento = QStringLiteral("Spostato manualmente dall'utente");
        }
        const QString coda = spostamentoInterno ? QString() : QStringLiteral(". Spostato manualmente dall'utente");
        EventoLogDocumento(QStringLiteral("Documento spostato da %1 a %2%3").arg(testoVecchio, testoNuovo, coda),
                           lgmInformazione);
        // The arg call with several texts fills all places in one pass, so a "%2" inside the id is
        // not taken for a place to fill.
        motore->EventoLog(QStringLiteral("Documento '%1 ' spostato da %2 a %3%4")
                              .arg(m_idDocumento, testoVecchio, testoNuovo, coda),
                          lgmInformazione);
        if (spostato)
            SegnaSpostamento(*motore, vecchioStato);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjDocumento"), QStringLiteral("SpostaDocumentoIn"), errore);
        // Once the list has moved the document that change stands, so true is answered even if a
        // later step threw.
        return spostato;
    }
    motore->EventoLog(QStringLiteral("SpostaDocumentoIn> Esce"), lgmInformazione);
    return spostato;
}

void ObjDocumento::SalvaDocumento()
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("ObjDocumento"), QStringLiteral("SalvaDocumento"),
                             QStringLiteral("Documento non collegato al server"));
        return;
    }
    if (motore->ServerOccupato()) {
        motore->EventoLog(QStringLiteral("SalvaDocumento> Server occupato"), lgmAvviso);
        return;
    }
    motore->EventoLog(QStringLiteral("SalvaDocumento> Entra. Id documento '%1'").arg(m_idDocumento), lgmInformazione);
    // Saving updates a file that already exists and does not create one. When it is gone, the
    // engine raises od_FileDocumentoMancante and nothing is written.
    if (!QFileInfo(FileDocumento()).isFile()) {
        motore->EventoLog(QStringLiteral("SalvaDocumento> Il file sorgente del documento non è stato più trovato: '%1'")
                              .arg(FileDocumento()),
                          lgmErrore);
        motore->GeneraObjDocumentoError(od_FileDocumentoMancante, this);
        return;
    }
    try {
        TestataFileDocumento::Salva(*this, motore->LogMotore(), PasswordProtetta(motore->PercorsoApplicazione()));
    } catch (const std::exception& errore) {
        // The error is reported and not passed on, and the method has no result, so a caller such
        // as SegnaSpostamento carries on after a failed save.
        ErrorReport::Segnala(QStringLiteral("ObjDocumento"), QStringLiteral("SalvaDocumento"), errore);
        return;
    }
    motore->EventoLog(QStringLiteral("SalvaDocumento> Esce"), lgmInformazione);
}
