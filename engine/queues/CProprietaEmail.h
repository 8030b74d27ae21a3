#pragma once

#include <QString>

// The e-mail service settings, as far as the document model reads them: the folder of the e-mails' PDF files.
// The other settings, the folder's check and clean-up and the sending schedule come with the e-mail service.
class CProprietaEmail {
public:
    CProprietaEmail() = default;

    QString PercorsoFilePdf() const { return m_percorsoFilePdf; }
    void setPercorsoFilePdf(const QString& valore) { m_percorsoFilePdf = valore; }

private:
    QString m_percorsoFilePdf;
};
