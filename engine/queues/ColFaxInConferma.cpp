/*
 * Takes one outcome file and settles the waiting fax it names: the file is read, the fax is found
 * by the id inside it, its error text is replaced and it is moved to the sent or the rejected
 * queue. The run sits inside a busy frame on the engine, opened only when the engine was not
 * already busy and closed before the leaving line is logged. Whatever fails before the move counts
 * as discarded, while a busy engine or a refused move counts as declined, so the same file can be
 * offered again.
 */
#include "engine/queues/ColFaxInConferma.h"

#include "engine/document/ObjDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/FileNef.h"
#include "engine/queues/MotoreCode.h"

#include <QFileInfo>

namespace {

// The outcome applied inside the busy frame.
struct Applicazione {
    QString id;
    // The default gives each "return {}" inside the frame its meaning: an empty id and a discarded
    // file.
    enmEsitoFileNef esito = vlefScartato;
};

} // namespace

QString ColFaxInConferma::EleboraFileNef(const QString& strNomeFileEsterno, enmEsitoFileNef* Esito)
{
    // Starts as declined, so with no engine, or with a busy one, the caller gets "" and
    // vlefRifiutato before the file is even looked at.
    Applicazione risultato{QString(), vlefRifiutato};
    const std::shared_ptr<MotoreCode> motore = Motore();
    if (motore && !OccupatoGuard::Rifiuta(*motore, QStringLiteral("EleboraFileNef"))) {
        motore->EventoLog(QStringLiteral("EleboraFileNef> Entra"), lgmInformazione);
        {
            OccupatoGuard occupato(*motore);
            // The lambda confines the early returns to the frame: whichever way it ends, the
            // leaving line is still logged and Esito is still filled in.
            risultato = [&]() -> Applicazione {
                if (!QFileInfo(strNomeFileEsterno).isFile()) {
                    motore->EventoLog(QStringLiteral("EleboraFileNef> Il file \"%1\" non è stato trovato.")
                                          .arg(strNomeFileEsterno),
                                      lgmAvviso);
                    if (CProprietaFax* fax = motore->ProprietaFax())
                        fax->setErroreVelmora(ovl_NomeFileNefNonTrovato);
                    return {};
                }
                const auto letto = FileNef::Leggi(strNomeFileEsterno);
                if (const auto* versione = std::get_if<FileNef::VersioneSconosciuta>(&letto)) {
                    motore->EventoLog(QStringLiteral("EleboraFileNef> Versione file 'nef' sconosciuta: '%1'")
                                          .arg(versione->versione),
                                      lgmErrore);
                    return {};
                }
                if (const auto* errore = std::get_if<FileNef::ErroreLettura>(&letto)) {
                    motore->EventoLog(QStringLiteral("EleboraFileNef> Errore in fase di lettura del file 'nef': "
                                                     "'%1 - %2'")
                                          .arg(errore->numero)
                                          .arg(errore->descrizione),
                                      lgmErrore);
                    return {};
                }
                // std::get throws on another alternative, so both failure checks have to come
                // before it.
                const FileNef::Esito& esito = std::get<FileNef::Esito>(letto);
                // The id is looked up as an id, never as a position.
                const std::shared_ptr<ObjDocumento> documento = m_col.PerId(esito.id);
                if (!documento) {
                    motore->EventoLog(QStringLiteral("EleboraFileNef> Il documento '%1' non era più nella lista dei "
                                                     "fax in conferma")
                                          .arg(esito.id),
                                      lgmAvviso);
                    return {};
                }
                // The new text is in place while the move runs, so the old one is kept here to be
                // put back if the move is refused.
                const QString erroreDiPrima = documento->ErroreDocumento();
                documento->setErroreDocumento(esito.errore);
                bool spostato = false;
                {
                    // The frame's busy mark is lifted for the move alone; the inner scope ends
                    // before the result is judged.
                    ServerLibero libero(*motore);
                    spostato = documento->SpostaDocumentoIn(esito.inviato ? vlsdElaborato : vlsdRespinto);
                }
                if (!spostato) {
                    // A refused move (a shutdown under way) leaves the fax waiting: the file is offered again.
                    documento->setErroreDocumento(erroreDiPrima);
                    motore->EventoLog(QStringLiteral("EleboraFileNef> Il documento '%1' non è stato spostato. Il file "
                                                     "'nef' sarà elaborato in seguito")
                                          .arg(esito.id),
                                      lgmAvviso);
                    return {QString(), vlefRifiutato};
                }
                return {documento->IdDocumento(), vlefApplicato};
            }();
        }
        motore->EventoLog(QStringLiteral("EleboraFileNef> Esce."), lgmInformazione);
    }
    if (Esito)
        *Esito = risultato.esito;
    return risultato.id;
}
