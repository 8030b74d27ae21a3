/*
 * Sends one e-mail, or the notice that tells its sender how it went, through the SMTP object of
 * the server it is queued on. Both public send methods go to Invia, which claims the server, lets
 * Prepara fill the message and then either sends and waits or hands the job over. Completa logs
 * the result and gives the server back; an asynchronous send that got under way ends in the
 * server's SmptEmailSended handler instead. Names, addresses and attachments are single strings
 * with '+' between the entries.
 */
#include "components/email/ObjEmail.h"

#include "common/VelmoraError.h"
#include "components/email/DescrizioneErroreSmtp.h"
#include "components/email/ObjEmailServer.h"
#include "components/smtp/objAppSmpt.h"

#include <QFileInfo>
#include <exception>

namespace {

struct Destinatario {
    QString nome;      // empty when the address has no name at its position
    QString indirizzo;
};

// Pairs the two lists by position, and the address list decides the length: names "A+B" with
// addresses "a+b+c" give three recipients, the third without a name, while surplus names are
// dropped. The early return is needed because splitting an empty string yields one empty entry,
// which would become a recipient with no address.
QList<Destinatario> Destinatari(const QString& nomi, const QString& indirizzi)
{
    QList<Destinatario> lista;
    if (indirizzi.isEmpty())
        return lista;
    const QStringList n = nomi.split(u'+');
    const QStringList a = indirizzi.split(u'+');
    for (qsizetype i = 0; i < a.size(); ++i)
        lista.append({!nomi.isEmpty() && i < n.size() ? n.at(i) : QString(), a.at(i)});
    return lista;
}

// Puts the label on the first line only and pads the later ones to its width: "Destinatari To: "
// is 16 characters long, so the second recipient starts after 16 spaces.
void RigheNotifica(QString& testo, const QString& prefisso, const QString& nomi, const QString& indirizzi)
{
    bool prima = true;
    for (const Destinatario& d : Destinatari(nomi, indirizzi)) {
        testo += prima ? prefisso : QString(prefisso.size(), u' ');
        testo += d.nome.isEmpty() ? d.indirizzo : d.nome + u'(' + d.indirizzo + u')';
        testo += QStringLiteral("\r\n");
        prima = false;
    }
}

} // namespace

// Drops one closing '+', so "a.txt+b.txt+" is kept as "a.txt+b.txt". Otherwise the split in
// Prepara would give a third, empty path and try to attach it.
void ObjEmail::setAttachFiles(const QString& v)
{
    m_attachFiles = v.endsWith(u'+') ? v.left(v.size() - 1) : v;
}

QString ObjEmail::ErrorCodeDescription() const
{
    return DescrizioneErroreSmtp(m_errorCode);
}

void ObjEmail::Log(const QString& testo, int tipo) const
{
    m_server->EventoLog(testo, LogTipiEventi(tipo));
}

// The outcome is read from m_statoDopoNotifica, because m_statoEmail already says that the notice
// is in transmission when Prepara calls this. m_errorCode must still hold the result of the e-mail
// itself, so the text has to be built before the notice's own result is stored.
QString ObjEmail::TestoNotifica() const
{
    QString testo = m_statoDopoNotifica == esseInviato
        ? QStringLiteral("Email inviata con successo.")
        : QStringLiteral("L'email non è stata inviata. (Errore: %1 - %2)").arg(m_errorCode).arg(ErrorCodeDescription());
    testo += QStringLiteral("\r\n\r\n");
    if (!m_sendToAddr.isEmpty())
        RigheNotifica(testo, QStringLiteral("Destinatari To: "), m_sendTo, m_sendToAddr);
    if (!m_sendToCCAddr.isEmpty())
        RigheNotifica(testo, QStringLiteral("Destinatari ToCC: "), m_sendToCC, m_sendToCCAddr);
    if (!m_sendToBCCAddr.isEmpty())
        RigheNotifica(testo, QStringLiteral("Destinatari ToBCC: "), m_sendToBCC, m_sendToBCCAddr);
    testo += QStringLiteral("\r\nOggetto: ") + m_subject + QStringLiteral("\r\n\r\n") + QString(50, u'=') + QStringLiteral("\r\n");
    return testo;
}

qint32 ObjEmail::X_SendMail(bool Asincronous)
{
    return Invia(false, Asincronous);
}

qint32 ObjEmail::SendMailNotify(bool Asincronous)
{
    return Invia(true, Asincronous);
}

// Returns 0 for success, for a busy server and for an asynchronous send that has been handed over,
// so 0 alone does not prove delivery. A busy server leads to a log line and no other change.
qint32 ObjEmail::Invia(bool notifica, bool asincrono)
{
    if (!m_server)
        GeneraErrore(91, QStringLiteral("ObjEmail"), QStringLiteral("Email non accodata ad un server"));
    ObjEmailServer& server = *m_server;
    if (server.ServerOccupato()) {
        Log(notifica ? QStringLiteral("SendMailNotify> Server occupato") : QStringLiteral("X_SendMail> Server occupato"), lgmAvviso);
        return 0;
    }
    if (!asincrono)
        server.SospendiAnimazione(false);
    // Kept from before the change to esssInvioEmail, so that Completa can put the same state back.
    const enmStatoServer statoServer = server.StatoServer();
    server.ImpostaInvioAnnullato(false);
    server.ImpostaServerOccupato(true);
    server.ImpostaStatoServer(esssInvioEmail);
    m_statoEmail = notifica ? esseNotificaInTrasmissione : esseInTrasmissione;
    try {
        OggettoSmtp& smtp = *server.SmtpComponente().objSMTP;
        smtp.Pulisci();
        server.ImpostaIdEmailInTrasmissione(m_idEmail);
        server.AggiornaMonitor();
        if (const qint32 errore = Prepara(smtp, notifica); errore != 0) {
            m_errorCode = errore;
            return Completa(notifica, asincrono, statoServer);
        }
        const QString modo = asincrono ? QStringLiteral(" in modo asincrono in corso...") : QStringLiteral(" in modo sincrono in corso...");
        const QString riga = (notifica ? QStringLiteral("Invio notifica messaggio '") : QStringLiteral("Invio messaggio '"))
            + m_idEmail + QStringLiteral("' - ") + m_subject + modo;
        server.AggiungiRigaMonitor(riga);
        Log(riga, lgmInformazione);
        if (asincrono) {
            server.SmtpComponente().SendAsincronous();
            return 0;
        }
        m_errorCode = qint32(smtp.Invia());
        server.AvvisiSessione(m_idEmail, m_errorCode);
        if (!notifica)
            m_oraFineTrasmissione = VbDate::Now();
    } catch (const std::exception& errore) {
        // an outside failure still ends the send: rejected, the server's flag and state restored
        Log(QStringLiteral("Errore durante l'invio. IdEmail: '") + m_idEmail + QStringLiteral("': ") + QString::fromUtf8(errore.what()),
            lgmErrore);
        m_errorCode = 1;
    }
    return Completa(notifica, asincrono, statoServer);
}

// Fills the message and returns 0, or a code that stops the send: 15000 and 15001 for an
// attachment that cannot be opened or read, 15002 and 15003 for a body file. The first failure
// ends the work, so later files are not tried.
qint32 ObjEmail::Prepara(OggettoSmtp& smtp, bool notifica)
{
    ObjEmailServer& server = *m_server;
    MessaggioEmail& m = smtp.Messaggio();
    m.server = m_mailServer;
    m.fileCa = server.FileCaSmtp();
    if (!m_mailDomain.isEmpty())
        m.dominio = m_mailDomain;
    // A notice comes from the server's own address if it has one, otherwise from the e-mail's
    // sender, who is also its recipient.
    if (notifica && !server.IndirizzoEmailServerAddr().isEmpty()) {
        m.indirizzoMittente = server.IndirizzoEmailServerAddr();
        m.nomeMittente = server.IndirizzoEmailServer().isEmpty() ? m_from : server.IndirizzoEmailServer();
    } else {
        m.indirizzoMittente = m_fromAddr;
        m.nomeMittente = m_from;
    }
    m.indirizzoRisposta = m_replyToAddr;
    m.oggetto = m_subject;
    m.intestazioniAggiunte.append({QStringLiteral("X-VelmoraIdDocumento"), m_idEmail});
    // Types 1, 2 and 3 stand for To, CC and BCC; an entry without a name gets its address as the
    // name.
    auto aggiungi = [&smtp](const QString& nomi, const QString& indirizzi, int tipo) {
        for (const Destinatario& d : Destinatari(nomi, indirizzi))
            smtp.AggiungiDestinatario(d.nome.isEmpty() ? d.indirizzo : d.nome, d.indirizzo, tipo);
    };
    if (notifica)
        smtp.AggiungiDestinatario(m_from, m_fromAddr, 1);
    else {
        aggiungi(m_sendTo, m_sendToAddr, 1);
        aggiungi(m_sendToCC, m_sendToCCAddr, 2);
        aggiungi(m_sendToBCC, m_sendToBCCAddr, 3);
    }
    // The report path is set only when the folder exists at this moment; an e-mail with id "42"
    // gets "42.ert" in it.
    const QString cartella = server.DirectoryRapportiEmail();
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        m.fileRapporto = cartella + u'/' + m_idEmail + QStringLiteral(".ert");

    const QString coda = QStringLiteral(" ' . IdEmail: '") + m_idEmail;
    // A notice carries the outcome text and the e-mail's text file, not its HTML file. An ordinary
    // message turns to the text file only when no HTML file is named. A text file that does not
    // exist is skipped without a log line.
    if (notifica) {
        m.corpo = TestoNotifica();
        if (!m_bodyTextFile.isEmpty() && QFileInfo::exists(m_bodyTextFile)) {
            const int esito = smtp.AggiungiCorpoTesto(m_bodyTextFile);
            if (esito == 1) {
                Log(QStringLiteral("Errore in apertura del file BodyText '") + m_bodyTextFile + coda, lgmErrore);
                return 15002;
            }
            if (esito != 0) {
                Log(QStringLiteral("Errore in lettura del file BodyText '") + m_bodyTextFile + coda, lgmErrore);
                return 15003;
            }
        }
    } else if (!m_bodyHtmlFile.isEmpty()) {
        const int esito = smtp.CaricaCorpoHtml(m_bodyHtmlFile);
        if (esito == 1) {
            Log(QStringLiteral("Errore in apertura del file BodyHtml '") + m_bodyHtmlFile + coda, lgmErrore);
            return 15002;
        }
        if (esito == 2) {
            Log(QStringLiteral("Errore in lettura del file BodyHtml '") + m_bodyHtmlFile + coda, lgmErrore);
            return 15003;
        }
    } else if (!m_bodyTextFile.isEmpty() && QFileInfo::exists(m_bodyTextFile)) {
        const int esito = smtp.CaricaCorpoTesto(m_bodyTextFile);
        if (esito == 1) {
            Log(QStringLiteral("Errore in apertura del file BodyText '") + m_bodyTextFile + coda, lgmErrore);
            return 15002;
        }
        if (esito != 0) {
            Log(QStringLiteral("Errore in lettura del file BodyText '") + m_bodyTextFile + coda, lgmErrore);
            return 15003;
        }
    }
    if (!m_attachFiles.isEmpty())
        for (const QString& allegato : m_attachFiles.split(u'+')) {
            const int esito = smtp.AggiungiAllegato(allegato);
            if (esito == 1) {
                Log(QStringLiteral("Errore in apertura del file Attach '") + allegato + coda, lgmErrore);
                return 15000;
            }
            if (esito != 0) {
                Log(QStringLiteral("Errore in lettura del file Attach '") + allegato + coda, lgmErrore);
                return 15001;
            }
        }
    // every message carries its own login; a notice goes with its e-mail's
    m.utente = m_accountName;
    m.password = m_accountName.isEmpty() ? QString() : m_accountPassword;
    m.loginInChiaroAmmesso = server.LoginInChiaroAmmesso(m_mailServer);
    // Reached only when preparation succeeded, so a message rejected earlier keeps its old start
    // time.
    if (!notifica)
        m_oraInizioTrasmissione = VbDate::Now();
    return 0;
}

// Ends a synchronous send, or an asynchronous one that failed before it was handed over. A failed
// notice does not make the e-mail rejected: whatever the notice's result, the e-mail takes
// m_statoDopoNotifica, the outcome it had before.
qint32 ObjEmail::Completa(bool notifica, bool asincrono, enmStatoServer statoServer)
{
    ObjEmailServer& server = *m_server;
    const QString id = m_idEmail;
    if (m_errorCode != 0) {
        const QString testa = notifica ? QStringLiteral("Invio notifica email fallito. IdEmail: '") : QStringLiteral("Invio email fallito. IdEmail: '");
        Log(testa + id + QStringLiteral("'. Errore: %1 - %2").arg(m_errorCode).arg(ErrorCodeDescription()), lgmErrore);
        server.AggiungiRigaMonitor(testa + id + u'\'');
        if (!notifica)
            m_statoEmail = esseRespinto;
    } else {
        const QString riga = (notifica ? QStringLiteral("Notifica email inviata con successo. IdEmail: '") : QStringLiteral("Email inviata con successo. IdEmail: '"))
            + id + u'\'';
        Log(riga, lgmInformazione);
        if (!notifica)
            m_statoEmail = esseInviato;
        server.AggiungiRigaMonitor(riga);
    }
    if (notifica)
        m_statoEmail = m_statoDopoNotifica;
    server.ImpostaServerOccupato(false);
    server.ImpostaStatoServer(statoServer);
    if (!asincrono)
        server.SospendiAnimazione(true);
    return m_errorCode;
}
