#pragma once

#include <QString>
#include <QtGlobal>

// The e-mail service settings, as far as the document model, the cycle's guards and the queue maintenance read
// them, with their defaults. The other settings, the folder's check and the sending schedule come with the
// e-mail service.
class CProprietaEmail {
public:
    CProprietaEmail() = default;

    QString PercorsoFilePdf() const { return m_percorsoFilePdf; }
    void setPercorsoFilePdf(const QString& valore) { m_percorsoFilePdf = valore; }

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
    bool m_servizioEmailAbilitato = false;
    bool m_servizioEmailAttivo = true;
    bool m_stampaCedolinoEmail = false;
    qint16 m_tempoEliminazioneEmailInviate = 0;
    qint16 m_tempoEliminazioneEmailRespinte = 0;
};
