/*
 * Holds one queued e-mail as plain data, with the means to send it and to report its outcome to
 * its sender. Callers fill the fields through the setters and read back result, state and times;
 * those have private setters, through which the friend classes can record what happens to the
 * e-mail. The object has no connection of its own: it works through m_server, which must be set
 * before either send method is called. The state starts as esseInCoda, which is what the server's
 * timer looks for.
 */
#pragma once

#include "common/VbDate.h"
#include "components/email/EnumerazioniEmail.h"


#include <QString>

class ObjEmailServer;
class OggettoSmtp;

// One e-mail of the server's queue: its addresses, texts, files and login, its state and result, and its
// own sending (X_SendMail) and the notice of its outcome to its sender (SendMailNotify).
class ObjEmail {
public:
    ObjEmail() = default;

    VbDate OraInizioTrasmissione() const { return m_oraInizioTrasmissione; }
    VbDate OraFineTrasmissione() const { return m_oraFineTrasmissione; }

    QString IdEmail() const { return m_idEmail; }
    void setIdEmail(const QString& v) { m_idEmail = v; }
    QString MailServer() const { return m_mailServer; }
    void setMailServer(const QString& v) { m_mailServer = v; }
    QString MailDomain() const { return m_mailDomain; }
    void setMailDomain(const QString& v) { m_mailDomain = v; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& v) { m_accountName = v; }
    QString AccountPassword() const { return m_accountPassword; }
    void setAccountPassword(const QString& v) { m_accountPassword = v; }
    QString FromAddr() const { return m_fromAddr; }
    void setFromAddr(const QString& v) { m_fromAddr = v; }
    QString ReplyToAddr() const { return m_replyToAddr; }
    void setReplyToAddr(const QString& v) { m_replyToAddr = v; }
    QString From() const { return m_from; }
    void setFrom(const QString& v) { m_from = v; }
    QString Subject() const { return m_subject; }
    void setSubject(const QString& v) { m_subject = v; }
    // Names and addresses are parallel lists joined by '+', matched by position; an empty address
    // list means no recipients of this kind, even if names are set.
    QString SendTo() const { return m_sendTo; }
    void setSendTo(const QString& v) { m_sendTo = v; }
    QString SendToAddr() const { return m_sendToAddr; }
    void setSendToAddr(const QString& v) { m_sendToAddr = v; }
    QString SendToCC() const { return m_sendToCC; }
    void setSendToCC(const QString& v) { m_sendToCC = v; }
    QString SendToCCAddr() const { return m_sendToCCAddr; }
    void setSendToCCAddr(const QString& v) { m_sendToCCAddr = v; }
    QString SendToBCC() const { return m_sendToBCC; }
    void setSendToBCC(const QString& v) { m_sendToBCC = v; }
    QString SendToBCCAddr() const { return m_sendToBCCAddr; }
    void setSendToBCCAddr(const QString& v) { m_sendToBCCAddr = v; }
    // Makes the server's handler for finished asynchronous sends put the e-mail in
    // esseDaNotificare, so that a notice follows on a later tick. Completa does not read it.
    bool SendToSender() const { return m_sendToSender; }
    void setSendToSender(bool v) { m_sendToSender = v; }
    QString BodyTextFile() const { return m_bodyTextFile; }
    void setBodyTextFile(const QString& v) { m_bodyTextFile = v; }
    QString BodyHtmlFile() const { return m_bodyHtmlFile; }
    void setBodyHtmlFile(const QString& v) { m_bodyHtmlFile = v; }
    QString AttachFiles() const { return m_attachFiles; }
    void setAttachFiles(const QString& v);

    qint32 ErrorCode() const { return m_errorCode; }
    QString ErrorCodeDescription() const;
    enmStatoEmail StatoEmail() const { return m_statoEmail; }

    // Without m_server both raise error 91; on a busy server both return 0 without sending.
    qint32 X_SendMail(bool Asincronous = false);
    qint32 SendMailNotify(bool Asincronous = false);

    // The notice text of the e-mail's outcome.
    QString TestoNotifica() const;

private:
    friend class ObjEmailServer;
    friend class colListaEmail;

    void ImpostaOraInizioTrasmissione(const VbDate& ora) { m_oraInizioTrasmissione = ora; }
    void ImpostaOraFineTrasmissione(const VbDate& ora) { m_oraFineTrasmissione = ora; }
    void ImpostaErrorCode(qint32 codice) { m_errorCode = codice; }
    void ImpostaStatoEmail(enmStatoEmail stato) { m_statoEmail = stato; }
    enmStatoEmail StatoDopoNotifica() const { return m_statoDopoNotifica; }
    void setStatoDopoNotifica(enmStatoEmail stato) { m_statoDopoNotifica = stato; }
    ObjEmailServer* Container_ObjEmailServer() const { return m_server; }
    void setContainer_ObjEmailServer(ObjEmailServer* server) { m_server = server; }

    qint32 Invia(bool notifica, bool asincrono);
    qint32 Prepara(OggettoSmtp& smtp, bool notifica);
    qint32 Completa(bool notifica, bool asincrono, enmStatoServer statoServer);
    void Log(const QString& testo, int tipo) const;

    QString m_idEmail, m_mailServer, m_mailDomain, m_fromAddr, m_replyToAddr, m_from, m_subject;
    QString m_sendTo, m_sendToAddr, m_sendToCC, m_sendToCCAddr, m_sendToBCC, m_sendToBCCAddr;
    bool m_sendToSender = false;
    // Besides the SMTP results it takes 15000 to 15003 from Prepara, 1 when an exception ends the
    // send and 20 when the e-mail is cancelled while still queued. The result of a notice
    // overwrites that of the e-mail.
    qint32 m_errorCode = 0;
    QString m_bodyTextFile, m_bodyHtmlFile, m_attachFiles;
    enmStatoEmail m_statoEmail = esseInCoda;
    // Final state kept aside while a notice is due or on its way, then copied to m_statoEmail
    // whether or not the notice got through.
    enmStatoEmail m_statoDopoNotifica = esseInCoda;
    ObjEmailServer* m_server = nullptr;   // non-owning; cleared when the queue goes
    VbDate m_oraInizioTrasmissione;
    VbDate m_oraFineTrasmissione;
    QString m_accountName;
    QString m_accountPassword;
};
