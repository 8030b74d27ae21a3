/*
 * Reads a command block and cancels, requeues or sends at once the fax it names. The block is
 * parsed in full before the engine is touched, so a malformed one changes no document. The key,
 * the moment and the user then pass to the method for that command, which checks the fax's state
 * and either acts or leaves it to Rifiuta. An action is recorded both in the document's log and in
 * the engine's, and changes to the document run with the engine's busy flag lowered.
 */
#include "engine/import/ComandoDocumento.h"

#include "common/Italiano.h"
#include "components/log/ObjLogs.h"
#include "engine/document/Comuni.h"
#include "engine/import/LettoreTag.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/import/ValoriDocumento.h"

// Writes to the engine log without the "ElaboraFileComando> " prefix that the reader's own Log
// adds; with no engine log the line is dropped.
void ComandoDocumento::Log(const QString& testo, int tipo) const
{
    if (ObjLogs* log = m_motore.LogMotore())
        log->EventoLog(testo, static_cast<LogTipiEventi>(tipo));
}

// The result tells only whether the block could be read. An unknown document, one that is not a
// fax or a state that refuses the command is logged and still gives true.
bool ComandoDocumento::ElaboraFileComando(const QByteArray& contenuto)
{
    const QString prefisso = QStringLiteral("ElaboraFileComando> ");
    LettoreTag l(contenuto, prefisso, m_motore.LogMotore());
    l.Log(QStringLiteral("Entra"), lgmInformazione);
    QString id, momento, utente;
    qint64 comando = 0;
    try {
        l.Marcatore(QStringLiteral("[InizioDocumento]"));
        l.Tag(QStringLiteral("[FormatoDocumento]"), Comuni::TagNumero, true);
        // The version is logged but not compared with anything, so a block marked 9.9.9 is carried
        // out like one marked 1.0.0.
        const QString versione = l.Tag(QStringLiteral("[VersioneFileDocumento]"), Comuni::TagTesto, true);
        l.Log(QStringLiteral("Versione del file del documento rilevata: \"") + versione + QLatin1Char('"'),
              lgmInformazione);
        id = l.Tag(QStringLiteral("[IDDocumento]"), Comuni::TagTesto, true);
        const QString data = l.Tag(QStringLiteral("[DataDocumento]"), Comuni::TagData, true);
        const QString ora = l.Tag(QStringLiteral("[OraDocumento]"), Comuni::TagOra, true);
        momento = data + QLatin1Char(' ') + ora;
        utente = ValoriDocumento::Campo(l.Tag(QStringLiteral("[UtenteDocumento]"), Comuni::TagTesto, true));
        const QString tagComando = QStringLiteral("[ComandoDelDocumento]");
        const auto numero = Italiano::LeggiDecimale(l.Tag(tagComando, Comuni::TagNumero, true));
        // Only the upper bound is checked, on the rounded value: 3 is refused, while -1 passes and
        // later matches no command. ValoreNonValido has to leave by exception, because the next
        // step dereferences numero.
        if (!numero || Italiano::Arrotonda(*numero) > vlcdInvioImmediato)
            l.ValoreNonValido(tagComando);
        comando = Italiano::Arrotonda(*numero);
        l.Marcatore(QStringLiteral("[FineDocumento]"), false);
    } catch (const DocumentoNonValido&) {
        return false;
    }

    // The engine's keys carry a "0" before the id in the file: FAX104 is looked up as 0FAX104.
    const QString chiave = QStringLiteral("0") + id;
    // The order matters: existence comes before the type, and the type before any command. A
    // negative command matches no branch and ends with just the closing log line.
    if (!m_motore.ExistsDocumento(chiave)) {
        l.Log(QStringLiteral("Il documento Id '") + id + QStringLiteral("' non è stato trovato nella lista dei documenti"),
              lgmAvviso);
    } else if (m_motore.TipoDocumento(chiave) != vltdFax) {
        l.Log(QStringLiteral("Il documento Id '") + id + QStringLiteral("' non è di tipo fax"), lgmErrore);
    } else if (comando == vlcdAnnullaInvio) {
        Annulla(chiave, momento, utente);
    } else if (comando == vlcdRinvio) {
        Rinvia(chiave, momento, utente);
    } else if (comando == vlcdInvioImmediato) {
        InviaSubito(chiave, momento, utente);
    }
    l.Log(QStringLiteral("Esce"), lgmInformazione);
    return true;
}

// Cancels a call in progress or, failing that, moves a queued fax to the rejected ones; a fax in
// any other state is refused.
void ComandoDocumento::Annulla(const QString& chiave, const QString& momento, const QString& utente)
{
    const QString tramite = QStringLiteral(" tramite comando esterno del '") + momento
                            + QStringLiteral("' dall'utente '") + utente + QLatin1Char('\'');
    const QString key = m_motore.IdDocumento(chiave);
    // Transmission is tested before the state, since a fax being sent can still be marked as
    // queued and would otherwise be moved during its call. This branch stops the call and neither
    // moves nor saves the document here.
    if (m_motore.FaxInTrasmissione(chiave)) {
        m_motore.EventoLogDocumento(chiave, QStringLiteral("Trasmissione fax annullata") + tramite, lgmAvviso);
        Log(QStringLiteral("Trasmissione fax documento Id '") + key + QStringLiteral("' annullata") + tramite, lgmAvviso);
        m_motore.AnnullaFaxInTrasmissione();
        return;
    }
    if (m_motore.StatoDocumento(chiave) != vlsdInCoda) {
        Rifiuta(chiave);
        return;
    }
    Sposta(chiave, vlsdRespinto,
           QStringLiteral("Documento spostato in 'Fax respinti' da '") + utente + QStringLiteral("' il '") + momento
               + QLatin1Char('\''));
    m_motore.EventoLogDocumento(chiave, QStringLiteral("Documento spostato in 'Fax respinti'") + tramite, lgmAvviso);
    Log(QStringLiteral("Documento Id '") + key + QStringLiteral("' spostato in 'Fax respinti'") + tramite, lgmAvviso);
}

// Puts a fax back in the queue, only from the processed or the rejected state. One already queued
// is refused, so it is not moved onto itself.
void ComandoDocumento::Rinvia(const QString& chiave, const QString& momento, const QString& utente)
{
    const enmStatoDocumento stato = m_motore.StatoDocumento(chiave);
    if (stato != vlsdElaborato && stato != vlsdRespinto) {
        Rifiuta(chiave);
        return;
    }
    const QString tramite = QStringLiteral(" tramite comando esterno del '") + momento
                            + QStringLiteral("' dall'utente '") + utente + QLatin1Char('\'');
    const QString key = m_motore.IdDocumento(chiave);
    Sposta(chiave, vlsdInCoda,
           QStringLiteral("Documento spostato in 'Fax in coda' da '") + utente + QStringLiteral("' il '") + momento
               + QLatin1Char('\''));
    m_motore.EventoLogDocumento(chiave, QStringLiteral("Documento spostato in 'Fax in coda'") + tramite,
                                lgmInformazione);
    Log(QStringLiteral("Documento Id '") + key + QStringLiteral("' spostato in 'Fax in coda'") + tramite,
        lgmInformazione);
}

// The fax stays in the queue: clearing its requested start time is what removes the wait, so no
// move is needed.
void ComandoDocumento::InviaSubito(const QString& chiave, const QString& momento, const QString& utente)
{
    if (m_motore.StatoDocumento(chiave) != vlsdInCoda) {
        Rifiuta(chiave);
        return;
    }
    const QString tramite = QStringLiteral(" tramite comando esterno del '") + momento
                            + QStringLiteral("' dall'utente '") + utente + QLatin1Char('\'');
    const QString key = m_motore.IdDocumento(chiave);
    // The busy flag is lowered for the change and the save, as in Sposta, and must be raised again
    // on both ways out because the import still holds it.
    m_motore.setServerOccupato(false);
    try {
        m_motore.AzzeraOraRichiestaInizioInvio(chiave);
        m_motore.setErroreDocumento(chiave, QStringLiteral("Richiesto invio immediato del documento da '") + utente
                                                + QStringLiteral("' il '") + momento + QLatin1Char('\''));
        m_motore.SalvaDocumento(chiave);
    } catch (...) {
        m_motore.setServerOccupato(true);
        throw;
    }
    m_motore.setServerOccupato(true);
    m_motore.EventoLogDocumento(chiave, QStringLiteral("Richiesto 'invio immediato' del documento") + tramite,
                                lgmInformazione);
    Log(QStringLiteral("Richiesto invio immediato del documento Id '") + key + QLatin1Char('\'') + tramite,
        lgmInformazione);
}

// Shared by Annulla and Rinvia, which check the starting state first; this method does not. The
// error text is set after the move and before the save, so that the save includes both.
void ComandoDocumento::Sposta(const QString& chiave, int stato, const QString& errore)
{
    // The move refuses a busy engine, and the import holds the flag.
    m_motore.setServerOccupato(false);
    try {
        m_motore.SpostaDocumentoIn(chiave, static_cast<enmStatoDocumento>(stato));
        m_motore.setErroreDocumento(chiave, errore);
        m_motore.SalvaDocumento(chiave);
    } catch (...) {
        // Raises the flag again before passing the exception on; otherwise the rest of the import
        // would run with the engine marked as free.
        m_motore.setServerOccupato(true);
        throw;
    }
    m_motore.setServerOccupato(true);
}

// Logs the state that blocked the command and changes nothing in the document.
void ComandoDocumento::Rifiuta(const QString& chiave)
{
    Log(QStringLiteral("Il documento Id '") + m_motore.IdDocumento(chiave) + QStringLiteral("' si trova in '")
            + m_motore.StatoDocumentoDesc(chiave) + QStringLiteral("'. Impossibile eseguire il comando"),
        lgmAvviso);
}
