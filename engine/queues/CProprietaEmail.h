#pragma once

#include "common/VbDate.h"
#include "engine/server/EnumVelmora.h"

#include <QString>
#include <QtGlobal>

class ObjVelmora;

// The e-mail component's state as the engine hands it on.
enum enmStatoServerEmail : qint32 {
    vlsssePronto = 0,
    vlssseConnessione = 1,
    vlssseConnesso = 2,
    vlssseInvioEmail = 3,
    vlssseRicezioneEmail = 4,
    vlssseDisconnessione = 5,
    vlssseDisconnesso = 6,
    vlssseErrore = 7,
    vlsssAnnullato = 8,
};

// The e-mail service settings, as far as the document model, the cycle's guards and the queue maintenance read
// them, with their defaults. The other settings, the folder's check and the sending schedule come with the
// e-mail service.
class CProprietaEmail {
public:
    CProprietaEmail() = default;

    // The server of the e-mails that name none, and the domain given to the SMTP servers.
    QString MailServer() const { return m_mailServer; }
    void setMailServer(const QString& valore) { m_mailServer = valore; }
    QString MailDomain() const { return m_mailDomain; }
    void setMailDomain(const QString& valore) { m_mailDomain = valore; }

    QString PercorsoFilePdf() const { return m_percorsoFilePdf; }
    // An empty text is stored as it is; any other must name a folder (else 76), stored without a trailing "/",
    // which is then cleared of the "<id>.pdf" files of documents no longer stored.
    void setPercorsoFilePdf(const QString& valore);
    QString NomeStampanteAcrobat() const { return m_nomeStampanteAcrobat; }
    void setNomeStampanteAcrobat(const QString& valore) { m_nomeStampanteAcrobat = valore; }

    // Hours of the day (hour h from 1 to 23 is 2^(h-1), hour 0 is 8388608) and five-minute marks (minute m is
    // 2^(m/5)) of the sending; out-of-range values become 18 o'clock and minute 00.
    qint32 IntervalloInvioEmail() const { return m_intervalloInvioEmail; }
    void setIntervalloInvioEmail(qint32 valore) { m_intervalloInvioEmail = valore < 1 || valore > 16777215 ? 131072 : valore; }
    qint32 FrazioneIntervalloInvioEmail() const { return m_frazioneIntervalloInvioEmail; }
    void setFrazioneIntervalloInvioEmail(qint32 valore) { m_frazioneIntervalloInvioEmail = valore < 1 || valore > 4095 ? 1 : valore; }
    // The earliest selected hour of today, at the chosen minutes, not earlier than the last sending; else today
    // 23:59:59.
    VbDate CalcolaOraInvioEmail(const VbDate& UltimaOraInvio) const;

    // The service's last error code (0 when none); the e-mail component's state and last error text, read from
    // the component at each call (ready and empty while the engine has no e-mail component).
    enmObjVelmoraError ErroreVelmora() const { return m_enmErroreVelmora; }
    enmStatoServerEmail StatoServerEmail() const;
    QString ErroreServerEmail() const;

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
    friend class ObjVelmora;
    friend class ProvaDocumenti;
    void setContainer_ObjVelmora(const ObjVelmora* engine) { m_engine = engine; }

    const ObjVelmora* m_engine = nullptr;   // non-owning: the engine owns this object
    enmObjVelmoraError m_enmErroreVelmora = ovl_NessunErrore;
    QString m_nomeStampanteAcrobat;
    qint32 m_intervalloInvioEmail = 0;
    qint32 m_frazioneIntervalloInvioEmail = 0;
    QString m_mailServer;
    QString m_mailDomain;
    QString m_percorsoFilePdf;
    bool m_servizioEmailAbilitato = false;
    bool m_servizioEmailAttivo = true;
    bool m_stampaCedolinoEmail = false;
    qint16 m_tempoEliminazioneEmailInviate = 0;
    qint16 m_tempoEliminazioneEmailRespinte = 0;
};
