#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/EnumVelmora.h"

#include <QString>
#include <memory>

class MotoreCode;
class ObjVelmora;
class PostaNotifica;

// The notification service: its switches and error, the way to the mail server of the e-mail settings (LogOn
// checks it, LogOff lets it go), one notice per session, and the batch that notifies the marked faxes.
// The sender is the notification setting "MittenteNotifica", by default "velmora@" + MailDomain.
class CProprietaNotifica {
public:
    CProprietaNotifica();
    explicit CProprietaNotifica(std::unique_ptr<PostaNotifica> posta);
    ~CProprietaNotifica();  // logs off when connected

    enmObjVelmoraError ErroreVelmora() const { return m_erroreVelmora; }
    bool ServizioNotificaAttivo() const { return m_servizioNotificaAttivo; }
    QString Profilo() const { return m_profilo; }
    bool Connesso() const { return m_connesso; }
    void setServizioNotificaAttivo(bool valore);
    bool NotificaEmail() const { return m_notificaEmail; }
    void setNotificaEmail(bool valore) { m_notificaEmail = valore; }
    bool NotificaFaxModem() const { return m_notificaFaxModem; }
    void setNotificaFaxModem(bool valore) { m_notificaFaxModem = valore; }
    bool ServizioNotificaAbilitato() const { return m_servizioNotificaAbilitato; }
    void setServizioNotificaAbilitato(bool valore) { m_servizioNotificaAbilitato = valore; }
    bool LogOn();
    bool LogOff();
    bool InviaNotifica(const QString& NomeUtenteDestinatario, const QString& OggettoNotifica,
                       const QString& TestoNotifica);
    QString VersioneOutlook();
    // Notifies every fax marked for it, through the engine this service is linked to (nothing without one).
    void InviaNotificheDocumenti();

private:
    friend class ObjVelmora;
    friend class CDatiNotifica;
    friend class ProvaNotifica;  // test access (engine/queues/testsupport)

    // Why the last InviaNotifica failed: the recipient is the document's fault, anything else the way's.
    bool UltimoDestinatarioRifiutato() const { return m_destinatarioRifiutato; }
    void setErroreVelmora(enmObjVelmoraError valore);
    void setContainer_ObjVelmora(std::weak_ptr<MotoreCode> legame) { m_motore = std::move(legame); }
    std::shared_ptr<MotoreCode> Motore() const { return m_motore.lock(); }
    void log(const QString& testo, LogTipiEventi tipo) const;
    QString server() const;
    QString dominio() const;
    QString fileCa() const;
    QString mittente() const;

    std::weak_ptr<MotoreCode> m_motore;
    std::unique_ptr<PostaNotifica> m_posta;
    QString m_profilo;
    bool m_servizioNotificaAttivo = true;
    bool m_servizioNotificaAbilitato = false;
    bool m_notificaFaxModem = false;
    bool m_notificaEmail = false;
    enmObjVelmoraError m_erroreVelmora = ovl_NessunErrore;
    bool m_connesso = false;
    bool m_destinatarioRifiutato = false;
};
