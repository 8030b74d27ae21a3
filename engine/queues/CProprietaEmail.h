#pragma once

#include "common/VbDate.h"
#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniProprietaEmail.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

class MotoreCode;
class ObjVelmora;

// The e-mail service settings with their defaults, the state of the e-mail server, the service's last error,
// the batch of e-mail receipts and the sending schedule.
class CProprietaEmail {
public:
    CProprietaEmail() = default;

    // The server of the e-mails that name none, and the domain given to the SMTP servers.
    QString MailServer() const { return m_mailServer; }
    void setMailServer(const QString& valore) { m_mailServer = valore; }
    QString MailDomain() const { return m_mailDomain; }
    void setMailDomain(const QString& valore) { m_mailDomain = valore; }
    // The CA bundle that checks the SMTP servers' certificates: the one set here, else the engine setting
    // "FileCaSmtp"; empty: the system store.
    QString FileCaSmtp() const;
    void setFileCaSmtp(const QString& valore) { m_fileCaSmtp = valore; }
    // The old relays that may take an account's password without TLS: the engine setting
    // "ServerSmtpInChiaro", names ("host" or "host:port") apart by commas or blanks; none by default.
    static QStringList ServerSmtpInChiaro();

    QString PercorsoFilePdf() const { return m_percorsoFilePdf; }
    // An empty text is stored as it is; any other must name a folder (else 76), stored without a trailing "/",
    // which is then cleared of the "<id>.pdf" files of documents no longer stored.
    void setPercorsoFilePdf(const QString& valore);
    QString NomeStampanteAcrobat() const { return m_nomeStampanteAcrobat; }
    // Name and folder of the PDF printer reach the print layer together.
    void setNomeStampanteAcrobat(const QString& valore);
    // Only the engine's own switch: no client sets it.
    bool CreaSoloImmagini() const { return m_creaSoloImmagini; }
    void setCreaSoloImmagini(bool valore) { m_creaSoloImmagini = valore; }
    enmTipoCedolinoEmail TipoCedolinoEmail() const { return m_tipoCedolinoEmail; }
    void setTipoCedolinoEmail(enmTipoCedolinoEmail valore) { m_tipoCedolinoEmail = valore; }
    QString NomeStampanteCedolinoEmail() const { return m_nomeStampanteCedolinoEmail; }
    void setNomeStampanteCedolinoEmail(const QString& valore) { m_nomeStampanteCedolinoEmail = valore; }
    // Kept texts that no part of the system uses.
    QString AttachFiles() const { return m_attachFiles; }
    void setAttachFiles(const QString& valore) { m_attachFiles = valore; }
    QString BodyTextHeaderFile() const { return m_bodyTextHeaderFile; }
    void setBodyTextHeaderFile(const QString& valore) { m_bodyTextHeaderFile = valore; }
    QString BodyTextFootFile() const { return m_bodyTextFootFile; }
    void setBodyTextFootFile(const QString& valore) { m_bodyTextFootFile = valore; }
    enmObjVelmoraError ErroreVelmora() const { return m_erroreVelmora; }
    // The e-mail server's state and last error; ready and "" without a server.
    enmStatoServerEmail StatoServerEmail() const;
    QString ErroreServerEmail() const;

    // Hours of the day (hour h from 1 to 23 is 2^(h-1), hour 0 is 8388608) and five-minute marks (minute m is
    // 2^(m/5)) of the sending; out-of-range values become 18 o'clock and minute 00.
    qint32 IntervalloInvioEmail() const { return m_intervalloInvioEmail; }
    void setIntervalloInvioEmail(qint32 valore) { m_intervalloInvioEmail = valore < 1 || valore > 16777215 ? 131072 : valore; }
    qint32 FrazioneIntervalloInvioEmail() const { return m_frazioneIntervalloInvioEmail; }
    void setFrazioneIntervalloInvioEmail(qint32 valore) { m_frazioneIntervalloInvioEmail = valore < 1 || valore > 4095 ? 1 : valore; }
    // The earliest selected hour of today, at the chosen minutes, not earlier than the last sending; else today
    // 23:59:59.
    VbDate CalcolaOraInvioEmail(const VbDate& UltimaOraInvio) const;

    bool ServizioEmailAbilitato() const { return m_servizioEmailAbilitato; }
    void setServizioEmailAbilitato(bool valore) { m_servizioEmailAbilitato = valore; }
    bool ServizioEmailAttivo() const { return m_servizioEmailAttivo; }
    // Switching it off records 203.
    void setServizioEmailAttivo(bool valore);
    bool StampaCedolinoEmail() const { return m_stampaCedolinoEmail; }
    void setStampaCedolinoEmail(bool valore) { m_stampaCedolinoEmail = valore; }
    // Days; a negative value is stored as 0.
    qint16 TempoEliminazioneEmailInviate() const { return m_tempoEliminazioneEmailInviate; }
    void setTempoEliminazioneEmailInviate(qint16 valore) { m_tempoEliminazioneEmailInviate = valore < 0 ? 0 : valore; }
    qint16 TempoEliminazioneEmailRespinte() const { return m_tempoEliminazioneEmailRespinte; }
    void setTempoEliminazioneEmailRespinte(qint16 valore) { m_tempoEliminazioneEmailRespinte = valore < 0 ? 0 : valore; }

    // Prints the receipt of every sent, then every rejected e-mail still marked for one, and saves each; a
    // receipt that failed keeps its mark.
    void StampaCedoliniEmail();

private:
    friend class ObjVelmora;
    friend class ProvaDocumenti;
    friend class TurnoEmailVelmora;
    void setContainer_ObjVelmora(std::weak_ptr<MotoreCode> legame) { m_motore = std::move(legame); }
    std::shared_ptr<MotoreCode> Motore() const { return m_motore.lock(); }
    // Stores the code and has the engine raise ObjVelmoraError with it when it is not 0.
    void setErroreVelmora(enmObjVelmoraError valore);

    std::weak_ptr<MotoreCode> m_motore;
    bool m_creaSoloImmagini = false;
    enmTipoCedolinoEmail m_tipoCedolinoEmail = vltceSoloTesto;
    QString m_nomeStampanteCedolinoEmail;
    QString m_attachFiles;
    QString m_bodyTextHeaderFile;
    QString m_bodyTextFootFile;
    enmObjVelmoraError m_erroreVelmora = ovl_NessunErrore;
    QString m_nomeStampanteAcrobat;
    qint32 m_intervalloInvioEmail = 0;
    qint32 m_frazioneIntervalloInvioEmail = 0;
    QString m_mailServer;
    QString m_mailDomain;
    std::optional<QString> m_fileCaSmtp;
    QString m_percorsoFilePdf;
    bool m_servizioEmailAbilitato = false;
    bool m_servizioEmailAttivo = true;
    bool m_stampaCedolinoEmail = false;
    qint16 m_tempoEliminazioneEmailInviate = 0;
    qint16 m_tempoEliminazioneEmailRespinte = 0;
};
