/*
 * Hands the e-mail of an outgoing document to the e-mail server and withdraws it on removal.
 * Adding builds an ObjEmail from the document's data, checks the attachments and offers it to the
 * server; the document goes to the queue whatever the answer, and a refusal is recorded as its
 * error text. Both paths reach the server through Server, which gives null unless the server
 * exists and is initialised.
 */
#include "engine/queues/ColEmailInUscita.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/email/ObjEmailServer.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/MotoreCode.h"

namespace {

// The first attachment that is not a file of the PDF folder; "" when all are.
QString AllegatoFuoriCartella(const QString& allegati, const CProprietaEmail* proprieta)
{
    if (allegati.isEmpty())
        return {};
    // With no folder configured, any attachment is refused. The list is split at '+', so
    // "a.pdf+b.txt" is tested as two files and the first one outside decides.
    const QString cartella = proprieta ? proprieta->PercorsoFilePdf() : QString();
    for (const QString& allegato : allegati.split(u'+', Qt::SkipEmptyParts))
        if (cartella.isEmpty() || !Percorsi::Dentro(cartella, allegato))
            return allegato;
    return {};
}

} // namespace

ObjEmailServer* ColEmailInUscita::Server() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    ObjEmailServer* server = motore ? motore->EmailServer() : nullptr;
    return server && server->ServerInizializzato() ? server : nullptr;
}

bool ColEmailInUscita::AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    CDatiEmail& dati = *OggettoDocumento->DatiEmail();
    // Comes before the body file paths are copied into the e-mail below.
    dati.CreaFileBody();
    auto email = std::make_shared<ObjEmail>();
    email->setAttachFiles(dati.AttachFiles());
    email->setBodyHtmlFile(dati.HtmlFileBody());
    email->setBodyTextFile(dati.BodyTextFile());
    email->setFrom(dati.From());
    email->setFromAddr(dati.FromAddr());
    email->setIdEmail(OggettoDocumento->IdDocumento());
    email->setMailServer(dati.MailServer());
    if (motore && motore->ProprietaEmail())
        email->setMailDomain(motore->ProprietaEmail()->MailDomain());
    email->setReplyToAddr(dati.ReplyToAddr());
    email->setSendTo(dati.SendTo());
    email->setSendToAddr(dati.SendToAddr());
    email->setSendToBCC(dati.SendToBCC());
    email->setSendToBCCAddr(dati.SendToBCCAddr());
    email->setSendToCC(dati.SendToCC());
    email->setSendToCCAddr(dati.SendToCCAddr());
    email->setSendToSender(dati.SendToSender());
    email->setSubject(dati.Subject());
    email->setAccountName(dati.AccountName());
    email->setAccountPassword(dati.AccountPassword());

    // Turns true only when the server takes the e-mail. A refusal arrives either as false with the
    // code on the e-mail or as an exception, and both become "number - description".
    bool accettata = false;
    QString errore;
    if (const QString fuori = AllegatoFuoriCartella(dati.AttachFiles(), motore ? motore->ProprietaEmail() : nullptr);
        !fuori.isEmpty())
        errore = QStringLiteral("Allegato non compreso nella cartella dei file PDF: '") + fuori + u'\'';
    else if (ObjEmailServer* server = Server()) {
        try {
            accettata = server->ListaEmail().AddEmail(email);
            if (!accettata)
                errore = QStringLiteral("%1 - %2").arg(email->ErrorCode()).arg(email->ErrorCodeDescription());
        } catch (const VelmoraError& e) {
            errore = QStringLiteral("%1 - %2").arg(e.Number()).arg(e.Description());
        }
    } else
        errore = QStringLiteral("440 - Il server non è stato inizializzato");
    // Done even after a refusal, so the document stays in the queue with its error; the return
    // value speaks of the server's answer, not of the queue.
    m_col.Aggiungi(OggettoDocumento);
    if (accettata)
        return true;
    const QString testo = QStringLiteral("Impossibile aggiungere il documento id '") + OggettoDocumento->IdDocumento()
        + QStringLiteral("' alla coda del server email. Errore '") + errore + u'\'';
    if (motore)
        motore->EventoLog(testo, lgmErrore);
    OggettoDocumento->setErroreDocumento(testo);
    return false;
}

bool ColEmailInUscita::RimuoviDocumento(const std::shared_ptr<ObjDocumento>& documento)
{
    const bool rimosso = m_col.Rimuovi(documento);
    // An e-mail refused on adding may not be in the server's list, hence the test before removing.
    if (ObjEmailServer* server = Server())
        if (server->ListaEmail().ExistsEmail(documento->IdDocumento()))
            server->ListaEmail().RemoveEmail(documento->IdDocumento());
    return rimosso;
}
