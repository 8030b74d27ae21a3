#pragma once

#include <QString>
#include <QtGlobal>

// The e-mail service settings, as far as the document model, the cycle's guards, the queue maintenance and the
// notices read them, with their defaults. The other settings, the folder's check and the sending schedule come
// with the e-mail service.
class CProprietaEmail {
public:
    CProprietaEmail() = default;

    QString PercorsoFilePdf() const { return m_percorsoFilePdf; }
    void setPercorsoFilePdf(const QString& valore) { m_percorsoFilePdf = valore; }
    QString MailServer() const { return m_mailServer; }
    void setMailServer(const QString& valore) { m_mailServer = valore; }
    QString MailDomain() const { return m_mailDomain; }
    void setMailDomain(const QString& valore) { m_mailDomain = valore; }

    bool ServizioEmailAbilitato() const { return m_servizioEmailAbilitato; }
    void setServizioEmailAbilitato(bool valore) { m_servizioEmailAbilitato = valore; }
    bool ServizioEmailAttivo() const { return m_servizioEmailAttivo; }
    void setServizioEmailAttivo(bool valore) { m_servizioEmailAttivo = valore; }
    bool StampaCedolinoEmail() const { return m_stampaCedolinoEmail; }
    void setStampaCedolinoEmail(bool valore) { m_stampaCedolinoEmail = valore; }
    // Days; a negative value is stored as 0.
    qint16 TempoEliminazioneEmailInviate() const { return m_tempoEliminazioneEmailInviate; }
    void setTempoEliminazioneEmailInviate(qint16 valore) { m_tempoEliminazioneEmailInviate = valore < 0 ? 0 : valore; }
    qint16 TempoEliminazioneEmailRespinte() const { return m_tempoEliminazioneEmailRespinte; }
    void setTempoEliminazioneEmailRespinte(qint16 valore) { m_tempoEliminazioneEmailRespinte = valore < 0 ? 0 : valore; }

private:
    QString m_percorsoFilePdf;
    QString m_mailServer;
    QString m_mailDomain;
    bool m_servizioEmailAbilitato = false;
    bool m_servizioEmailAttivo = true;
    bool m_stampaCedolinoEmail = false;
    qint16 m_tempoEliminazioneEmailInviate = 0;
    qint16 m_tempoEliminazioneEmailRespinte = 0;
};
