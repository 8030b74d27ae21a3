#pragma once

#include <QString>

// The e-mail service settings, as far as the document model and the notices read them: the folder of the
// e-mails' PDF files, the mail server and its domain.
// The other settings, the folder's check and clean-up and the sending schedule come with the e-mail service.
class CProprietaEmail {
public:
    CProprietaEmail() = default;

    QString PercorsoFilePdf() const { return m_percorsoFilePdf; }
    void setPercorsoFilePdf(const QString& valore) { m_percorsoFilePdf = valore; }
    QString MailServer() const { return m_mailServer; }
    void setMailServer(const QString& valore) { m_mailServer = valore; }
    QString MailDomain() const { return m_mailDomain; }
    void setMailDomain(const QString& valore) { m_mailDomain = valore; }

private:
    QString m_percorsoFilePdf;
    QString m_mailServer;
    QString m_mailDomain;
};
