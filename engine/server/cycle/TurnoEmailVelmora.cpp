/*
 * Takes an e-mail from the queue to its outcome in separate turns that share the engine's lists.
 * TurnoAvvioPdf chooses a document, has its PDF printed and leaves it in the PDF wait;
 * TurnoAttesaPdf attaches the file once it appears and moves the document to the outgoing ones.
 * TurnoInvio hands the server's list over for sending, and SorveglianzaEmail follows the server
 * until Esiti writes the results back to the documents. Between turns, DatiCicloInterno keeps the
 * times of the last PDF and the last sending and the request to cancel.
 */
#include "components/email/ObjEmailServer.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/MotoreEmail.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/Comuni.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ConsegneInCorso.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/DatiCicloInterno.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/TurnoEmail.h"

#include <QDir>

// The e-mail turns of the cycle and the watch of the e-mail server's progress.
class TurnoEmailVelmora final : public TurnoEmail {
public:
    TurnoEmailVelmora(MotoreEmail& motore, DatiCicloInterno& dati) : m_motore(motore), m_dati(dati) {}

    void SorveglianzaEmail() override;
    bool ServerEmailPronto() override;
    void TurnoAttesaPdf() override;
    void TurnoAvvioPdf() override;
    void TurnoInvio() override;
    void StampaCedoliniEmail() override { m_motore.ProprietaEmail()->StampaCedoliniEmail(); }

    // How long a PDF printed without error may take to appear in the PDF folder.
    static constexpr qint64 attesaMassimaPdf = 300;

private:
    // Gives null for a server that exists but is not initialised, so callers have one pointer to
    // test.
    ObjEmailServer* Server() const
    {
        ObjEmailServer* server = m_motore.EmailServer();
        return server && server->ServerInizializzato() ? server : nullptr;
    }
    // By exact id: an id made of digits must not be taken for a position.
    static std::shared_ptr<ObjDocumento> PerId(const auto& documenti, const QString& id)
    {
        // Upper and lower case count as equal and the first match wins. Null means no such
        // document, which every caller must check for.
        for (const auto& documento : documenti)
            if (documento->IdDocumento().compare(id, Qt::CaseInsensitive) == 0)
                return documento;
        return nullptr;
    }
    static void Log(MotoreEmail& motore, const QString& testo, LogTipiEventi tipo)
    {
        motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> ") + testo, tipo);
    }
    // The PDF printer and folder are set and the folder exists; else the error code and the service off.
    bool ImpostazioniPdf(CProprietaEmail& proprieta);
    // Rejects the document with that text, also in its own log, and takes it off the PDF wait.
    void RespingiInAttesa(const std::shared_ptr<ObjDocumento>& documento, const QString& testo, LogTipiEventi tipo);
    void Avanzamento(ObjEmailServer& server, bool& annulla);
    void Esiti(ObjEmailServer& server);
    void Consegna(ObjEmailServer& server);

    MotoreEmail& m_motore;
    DatiCicloInterno& m_dati;
};

bool TurnoEmailVelmora::ServerEmailPronto()
{
    const ObjEmailServer* server = Server();
    return server && server->StatoServer() == esssPronto;
}

void TurnoEmailVelmora::RespingiInAttesa(const std::shared_ptr<ObjDocumento>& documento, const QString& testo,
                                         LogTipiEventi tipo)
{
    // The text goes to the engine log, the document's log and its error field before the move, so
    // whoever reacts to the rejected state already finds the reason.
    Log(m_motore, testo, tipo);
    documento->EventoLogDocumento(QStringLiteral("TimerServer_TimerEvent> ") + testo, tipo);
    documento->setErroreDocumento(testo);
    {
        // The scope covers the move alone and ends before the waiting list is changed.
        ServerLibero libero(m_motore);
        documento->SpostaDocumentoIn(vlsdRespinto);
    }
    m_motore.ListaEmail()->EmailInAttesaPdf()->RimuoviDocumento(documento);
}

void TurnoEmailVelmora::TurnoAttesaPdf()
{
    BloccoCiclo blocco(m_motore);
    ColEmailInAttesaPdf& attesa = *m_motore.ListaEmail()->EmailInAttesaPdf();
    const CProprietaEmail& proprieta = *m_motore.ProprietaEmail();
    // Documents are removed from the waiting list inside the loop, so it runs over a copy; the
    // shared pointers also keep a removed document alive until its pass is finished.
    QList<std::shared_ptr<ObjDocumento>> documenti;
    for (const auto& documento : attesa)
        documenti.append(documento);
    for (const auto& documento : documenti) {
        // Starts as false for each document, so cancelling one leaves the others waiting.
        bool annulla = false;
        m_motore.GeneraObjVelmoraInAttesaPDF(documento.get(), annulla);
        if (annulla) {
            RespingiInAttesa(documento, QStringLiteral("Attesa creazione file '.pdf' annullata dall'utente"), lgmAvviso);
            continue;
        }
        const QString nome = documento->IdDocumento() + QStringLiteral(".pdf");
        // An empty folder setting is treated like a file that is not there yet, so the time limit
        // applies to it as well.
        if (proprieta.PercorsoFilePdf().isEmpty() || !Comuni::FileDisponibile(proprieta.PercorsoFilePdf(), nome)) {
            // The PDF was printed when the document went out: a file that never comes must not hold the wait.
            if (documento->OraDocumentoInUscita().secondsTo(VbDate::Now()) > attesaMassimaPdf)
                RespingiInAttesa(documento,
                                 QStringLiteral("File '.pdf' non creato entro %1 secondi dalla stampa").arg(attesaMassimaPdf),
                                 lgmErrore);
            continue;
        }
        // Set before the move, so the document already has its attachment when it becomes
        // outgoing.
        documento->DatiEmail()->setAttachFiles(proprieta.PercorsoFilePdf() + u'/' + nome);
        bool spostato = false;
        {
            ServerLibero libero(m_motore);
            spostato = documento->SpostaDocumentoIn(vlsdInUscita);
        }
        // The event is raised only for a document that really became outgoing; one that could not
        // be moved is rejected with a text saying so.
        if (spostato)
            m_motore.GeneraObjDocumentoFilePdfCreato(documento.get());
        else {
            documento->setErroreDocumento(QStringLiteral("Impossibile spostare il documento '") + documento->IdDocumento()
                                          + QStringLiteral("' in uscita"));
            ServerLibero libero(m_motore);
            documento->SpostaDocumentoIn(vlsdRespinto);
        }
        // Both outcomes leave the wait here, which lets TurnoAvvioPdf start on the next e-mail.
        m_motore.ListaEmail()->EmailInAttesaPdf()->RimuoviDocumento(documento);
        // TurnoInvio measures its pause of more than 30 seconds from this moment.
        m_dati.dtmUltimoPdfCreato = VbDate::Now();
    }
}

// Stops at the first setting that fails, in the order printer, folder set, folder present, since
// each later check relies on the one before.
bool TurnoEmailVelmora::ImpostazioniPdf(CProprietaEmail& proprieta)
{
    enmObjVelmoraError codice = ovl_NessunErrore;
    if (proprieta.NomeStampanteAcrobat().isEmpty()) {
        Log(m_motore, QStringLiteral("Stampante Acrobat non impostata"), lgmErrore);
        codice = ovl_StampanteAcrobatNonImpostata;
    } else if (proprieta.PercorsoFilePdf().isEmpty()) {
        Log(m_motore, QStringLiteral("Percorso file 'PDF' non impostato"), lgmErrore);
        codice = ovl_PercorsoFilePDFNonImpostato;
    } else if (!QDir(proprieta.PercorsoFilePdf()).exists()) {
        Log(m_motore, QStringLiteral("Percorso file 'PDF' non valido: '") + proprieta.PercorsoFilePdf() + u'\'', lgmErrore);
        codice = ovl_PercorsoFilePDFNonValido;
    } else
        return true;
    // The specific code goes first, because switching the service off raises a more general one
    // after it.
    proprieta.setErroreVelmora(codice);
    proprieta.setServizioEmailAttivo(false);
    return false;
}

void TurnoEmailVelmora::TurnoAvvioPdf()
{
    BloccoCiclo blocco(m_motore);
    CProprietaEmail& proprieta = *m_motore.ProprietaEmail();
    ColEmailInAttesaPdf& attesa = *m_motore.ListaEmail()->EmailInAttesaPdf();
    if (proprieta.CreaSoloImmagini())
        return;
    // One PDF at a time: while a document waits for its file, no other is chosen.
    if (attesa.CountDocumenti() > 0) {
        Log(m_motore, QStringLiteral("Sono presenti '%1' nella lista di attesa dei PDF").arg(attesa.CountDocumenti()),
            lgmInformazione);
        return;
    }
    // Five outgoing e-mails hold back new PDFs. That test comes first, so with five or more the
    // settings are not checked and the service is not switched off because of them.
    if (m_motore.ListaEmail()->EmailInUscita()->CountDocumenti() >= 5 || !ImpostazioniPdf(proprieta))
        return;
    const std::shared_ptr<ObjDocumento> documento = SelezioneDocumento(m_motore).DeterminaDocumentoDaEmailare();
    if (!documento) {
        Log(m_motore, QStringLiteral("Nessun documento email per cui generare il pdf"), lgmInformazione);
        proprieta.setErroreVelmora(ovl_NessunDocumentoEmail);
        return;
    }
    // Added before the event and the printing, so a turn started meanwhile would stop at the count
    // check above. In return, each path that fails below must take the document off again.
    attesa.AddDocumento(documento);
    bool sospendi = false;
    {
        ServerLibero libero(m_motore);
        m_motore.GeneraObjDocumentoSelezionato(documento.get(), sospendi);
    }
    // The list holds only this document, so emptying it undoes the choice; the state was not
    // changed and the e-mail is still queued.
    if (sospendi) {
        proprieta.setServizioEmailAttivo(false);
        m_motore.EventoLog(QStringLiteral("TimerEvent> Servizio email sospeso dall'utente"), lgmAvviso);
        proprieta.setErroreVelmora(ovl_ServizioEmailSospeso);
        attesa.RemoveAllDocument();
        return;
    }
    bool creato = false;
    {
        ServerLibero libero(m_motore);
        creato = documento->DatiEmail()->CreaFilePdf();
    }
    // On success the document stays in the wait for TurnoAttesaPdf to pick up. On failure only the
    // list entry is removed here, as the PDF creation itself has rejected the document.
    if (!creato)
        attesa.RimuoviDocumento(documento);
    // At shutdown no later turn would finish the wait, so it is emptied even after a successful
    // print.
    if (m_motore.RichiestoShutdown())
        attesa.RemoveAllDocument();
}

void TurnoEmailVelmora::TurnoInvio()
{
    BloccoCiclo blocco(m_motore);
    ObjEmailServer* server = Server();
    // Sending needs a ready server with something in its list, no PDF still awaited, and more than
    // 30 seconds since the last PDF was finished. E-mails that follow one another closely thus
    // leave in one batch.
    if (!server || server->StatoServer() != esssPronto || m_motore.ListaEmail()->EmailInAttesaPdf()->CountDocumenti() > 0
        || server->ListaEmail().Count() <= 0 || m_dati.dtmUltimoPdfCreato.secondsTo(VbDate::Now()) <= 30)
        return;
    // On a LAN connection the list is sent at once; the schedule below applies to the other kind.
    if (m_motore.ProprietaRAS()->ConnessioneLAN()) {
        Consegna(*server);
        return;
    }
    // the fax line's state is not offered by the fax component yet: the line counts as free
    if (m_dati.dtmUltimoInvioEmail.isZero()) {
        const QDateTime adesso = VbDate::Now().toDateTime();
        m_dati.dtmUltimoInvioEmail = VbDate::fromDateTime(adesso.addSecs(-adesso.time().second()));
    }
    const VbDate ora = m_motore.ProprietaEmail()->CalcolaOraInvioEmail(m_dati.dtmUltimoInvioEmail);
    if (VbDate::Now() >= ora) {
        Consegna(*server);
        // Counts from the planned time and not from now, so a late tick does not shift the
        // schedule: due at 10:30:00 and run at 10:30:20, it stores 10:31:00.
        m_dati.dtmUltimoInvioEmail = ora.addSeconds(60);
    }
}

void TurnoEmailVelmora::Consegna(ObjEmailServer& server)
{
    m_motore.InizializzaAppEmailServer();
    // Cleared for each sending; a cancel left over from the previous one would otherwise stop this
    // one at its first progress report.
    m_dati.blnAnnullaInvioEmail = false;
    ColEmailInTrasm& trasm = *m_motore.ListaEmail()->EmailInTrasm();
    // The server's list decides what is sent; an e-mail whose document is no longer among the
    // engine's is skipped here. The cast makes the lookup of AddDocumento start at
    // ColCodaDocumenti instead of the derived list.
    for (const auto& email : server.ListaEmail().NewEnum())
        if (const auto documento = PerId(*m_motore.ListaEmail(), email->IdEmail()))
            static_cast<ColCodaDocumenti&>(trasm).AddDocumento(documento);
    QStringList documenti;
    for (const auto& documento : trasm)
        documenti << documento->IdDocumento();
    // Recorded before the server starts, so the deliveries are already noted when the first one
    // goes out; Esiti closes the record with Finisci.
    ConsegneInCorso::Inizia(m_motore, ConsegneInCorso::Canale::Email, documenti);
    ServerLibero libero(m_motore);
    server.InviaListaEmail();
    bool annulla = false;
    // The client is asked after the sending has been requested, so its refusal has to be passed on
    // as a cancel to the server.
    m_motore.GeneraObjVelmoraInizializzaEmailServer(annulla);
    if (annulla)
        server.AnnullaInvioEmail();
}

void TurnoEmailVelmora::Avanzamento(ObjEmailServer& server, bool& annulla)
{
    // Between two e-mails the server may name none that is in transmission; then no event is
    // raised and `annulla` keeps its value.
    const auto documento = PerId(*m_motore.ListaEmail()->EmailInTrasm(), server.IdEmailInTrasmissione());
    if (!documento)
        return;
    const colListaEmail& lista = server.ListaEmail();
    m_motore.GeneraObjVelmoraAvanzamentoEmail(lista.Count(), lista.CountInCoda(), lista.CountInTrasmissione(),
                                              lista.CountInviate(), lista.CountRespinte(), documento.get(),
                                              server.ProgressBarMax(), server.ProgressBarValue(), annulla);
}

void TurnoEmailVelmora::Esiti(ObjEmailServer& server)
{
    // A last progress report with the final counts. The answer is dropped because the server has
    // already stopped and there is nothing left to cancel.
    bool ignorato = false;
    Avanzamento(server, ignorato);
    for (const auto& email : server.ListaEmail().NewEnum()) {
        // Searched among all documents and not just those in transmission, so a result still finds
        // its document if it has left that list.
        const auto documento = PerId(*m_motore.ListaDocumenti(), email->IdEmail());
        if (!documento)
            continue;
        // An e-mail neither sent nor rejected, as after a cancel, leaves its document's state
        // alone; only the times below are copied.
        if (email->StatoEmail() == esseInviato) {
            ServerLibero libero(m_motore);
            documento->setErroreDocumento(QString());
            documento->SpostaDocumentoIn(vlsdElaborato);
        } else if (email->StatoEmail() == esseRespinto) {
            ServerLibero libero(m_motore);
            // Code and description are joined, so code 12 with the text "errore" becomes "12 -
            // errore".
            documento->setErroreDocumento(QStringLiteral("%1 - %2").arg(email->ErrorCode()).arg(email->ErrorCodeDescription()));
            documento->SpostaDocumentoIn(vlsdRespinto);
        }
        documento->DatiEmail()->setOraInizioTrasmissione(email->OraInizioTrasmissione());
        documento->DatiEmail()->setOraFineTrasmissione(email->OraFineTrasmissione());
    }
    CProprietaConnessione& connessione = server.ProprietaConnessione();
    // Raised before the lists are cleaned, so a client handling it can still see the e-mails of
    // this sending.
    m_motore.GeneraObjVelmoraTerminaEmailServer(server.ErroreServer(), connessione.CodiceErroreConnessione().toInt(),
                                                connessione.DescrizioneErroreConnessione());
    // Only finished e-mails are removed; the rest stay in the server's list and are offered again
    // at the next TurnoInvio.
    server.ListaEmail().RemoveEmailInviateRespinte();
    m_motore.ListaEmail()->EmailInTrasm()->RemoveAllDocument();
    ConsegneInCorso::Finisci(m_motore, ConsegneInCorso::Canale::Email);
    // Must be read before the reset below, which replaces the error state and would hide it.
    if (server.StatoServer() == esssErrore)
        m_motore.ProprietaEmail()->setServizioEmailAttivo(false);
    // Until the server is ready again TurnoInvio sends nothing, and SorveglianzaEmail would
    // process the same results at every turn.
    server.ImpostaStatoServerSuPronto();
}

void TurnoEmailVelmora::SorveglianzaEmail()
{
    ObjEmailServer* server = Server();
    // A ready server has nothing under way, so the turn ends before it blocks the cycle.
    if (!server || server->StatoServer() == esssPronto)
        return;
    BloccoCiclo blocco(m_motore);
    m_motore.ListaEmail()->EmailInTrasm()->SeguiStatiSulServer();
    // A reference to the shared flag: a cancel given in one turn is still set in the next ones,
    // until Consegna clears it.
    bool& annulla = m_dati.blnAnnullaInvioEmail;
    switch (server->StatoServer()) {
    // These three states end a sending, whether it succeeded, failed or was cancelled; Esiti tells
    // the cases apart e-mail by e-mail.
    case esssDisconnesso:
    case esssErrore:
    case esssAnnullato:
        Esiti(*server);
        break;
    case esssInvioEmail:
    case esssConnesso:
        Avanzamento(*server, annulla);
        if (annulla)
            server->AnnullaInvioEmail();
        break;
    // While connecting there is no current e-mail, so the connection's codes and texts are
    // reported instead; the client can cancel here too.
    case esssConnessione: {
        CProprietaConnessione& c = server->ProprietaConnessione();
        m_motore.GeneraObjVelmoraAvanzamentoRas(c.CodiceStatoConnessione(), c.DescrizioneStatoConnessione(),
                                                c.CodiceErroreConnessione().toInt(), c.DescrizioneErroreConnessione(),
                                                annulla);
        if (annulla)
            server->AnnullaInvioEmail();
        break;
    }
    default:
        break;
    }
}

// Both arguments are kept as references, so they must outlive the object returned.
std::unique_ptr<TurnoEmail> TurnoEmail::Crea(MotoreEmail& motore, DatiCicloInterno& dati)
{
    return std::make_unique<TurnoEmailVelmora>(motore, dati);
}
