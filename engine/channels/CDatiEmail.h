#pragma once

#include "common/VbDate.h"
#include "engine/document/CContainer.h"
#include "engine/document/EnumerazioniProprietaEmail.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <array>

class ObjDocumento;
class ObjLogs;
class PasswordProtetta;
class PrintControl;

// The e-mail data of one document, its body file, its PDF and its receipt.
// AccountPassword is a secret: it is never logged and the header keeps it only in protected form.
class CDatiEmail {
public:
    CDatiEmail();
    ~CDatiEmail();

    // Prints the receipt in that model on that printer (empty: the e-mail settings' receipt printer); true when
    // the print control reported no error.
    bool StampaCedolino(enmTipoCedolinoEmail TipoCedolino, const QString& Stampante_DeviceName = QString());
    // Prints the pages on the PDF printer (empty: the e-mail settings' one) as the job "<id>"; true when the job
    // ended without error and no shutdown is pending.
    bool CreaFilePdf(const QString& StampanteAcrobat_DeviceName = QString());

    VbDate OraInizioTrasmissione() const { return m_oraInizioTrasmissione; }
    VbDate OraFineTrasmissione() const { return m_oraFineTrasmissione; }
    qint32 DurataTrasmissione() const;
    QString RigoTestoEmail(qint16 Index) const;
    QString SendToBCC() const { return m_sendToBCC; }
    QString SendToBCCAddr() const { return m_sendToBCCAddr; }
    void setSendToBCC(const QString& valore) { m_sendToBCC = valore; }
    void setSendToBCCAddr(const QString& valore) { m_sendToBCCAddr = valore; }
    QString SendToCC() const { return m_sendToCC; }
    QString SendToCCAddr() const { return m_sendToCCAddr; }
    bool InviaDocumentoViaEMail(const QString& Indirizzo_EMail = QString());
    QString ReplyToAddr() const { return m_replyToAddr; }
    bool SendToSender() const { return m_sendToSender; }
    QString From() const { return m_from; }
    QString Subject() const { return m_subject; }
    QString FromAddr() const { return m_fromAddr; }
    QString MailServer() const { return m_mailServer; }
    QString AttachFiles() const { return m_attachFiles; }
    QString BodyTextFile() const { return m_bodyTextFile; }
    ObjDocumento* Container_ObjDocumento() const;
    QString SendTo() const { return m_sendTo; }
    QString SendToAddr() const { return m_sendToAddr; }
    QString FileRapportoTrasmissione() const;
    // Writes "<id>.bdy" in "FileDocumenti/FileBodyEmail": header, the ten text lines, foot; sets BodyTextFile.
    void CreaFileBody();
    // The HTML body of the document's customer, company and language in "FirmeEmail", or "".
    QString HtmlFileBody() const;
    QString AccountName() const { return m_accountName; }
    QString AccountPassword() const;
    void setAccountName(const QString& valore) { m_accountName = valore; }
    void setAccountPassword(const QString& valore);

private:
    friend class ObjDocumento;
    friend class ColListaDocumenti;
    friend class TestataFileDocumento;
    friend class CampiCanali;
    friend class ProvaCanali;   // tests
    friend class ManutenzioneCodeVelmora;
    friend class TurnoEmailVelmora;
    friend class ProvaDocumenti;   // test access (engine/document/testsupport)
    friend class CProprietaEmail;

    bool MarcatoPerCedolinoPeriodico() const { return m_marcatoPerCedolinoPeriodico; }
    void setMarcatoPerCedolinoPeriodico(bool valore) { m_marcatoPerCedolinoPeriodico = valore; }
    bool MarcatoPerStampa() const { return m_marcatoPerStampa; }
    void setMarcatoPerStampa(bool valore) { m_marcatoPerStampa = valore; }
    bool MarcatoPerCedolino() const { return m_marcatoPerCedolino; }
    void setMarcatoPerCedolino(bool valore) { m_marcatoPerCedolino = valore; }
    void setOraInizioTrasmissione(const VbDate& valore) { m_oraInizioTrasmissione = valore; }
    void setOraFineTrasmissione(const VbDate& valore) { m_oraFineTrasmissione = valore; }
    void setRigoTestoEmail(qint16 Index, const QString& valore);
    void setSendToCC(const QString& valore) { m_sendToCC = valore; }
    void setSendToCCAddr(const QString& valore) { m_sendToCCAddr = valore; }
    void setReplyToAddr(const QString& valore) { m_replyToAddr = valore; }
    void setSendToSender(bool valore) { m_sendToSender = valore; }
    void setFrom(const QString& valore) { m_from = valore; }
    void setAttachFiles(const QString& valore) { m_attachFiles = valore; }
    void setBodyTextFile(const QString& valore) { m_bodyTextFile = valore; }
    void setSubject(const QString& valore) { m_subject = valore; }
    void setFromAddr(const QString& valore) { m_fromAddr = valore; }
    void setSendToAddr(const QString& valore) { m_sendToAddr = valore; }
    void setMailServer(const QString& valore) { m_mailServer = valore; }
    void setContainer_ObjDocumento(ObjDocumento* documento);
    void setSendTo(const QString& valore) { m_sendTo = valore; }

    // The password in the protected form a header holds, turned back into the password at its first use (a
    // form that does not turn back is logged on log then, and leaves the password empty).
    void setAccountPasswordProtetta(const QString& protetta, const PasswordProtetta& chiave, ObjLogs* log);
    // The protected form of the password under chiave: the one read, while the password is that one.
    QString AccountPasswordProtetta(const PasswordProtetta& chiave) const;

    static void ControllaIndice(qint16 Index);
    // The receipt's lines 1 to 12 in "Courier New" 9; the height of 15 lines.
    qint16 StampaDatiCedolino(PrintControl& objectStampante);
    QStringList RigheCedolino() const;
    QString HeaderFileBody() const;
    QString FootFileBody() const;
    QString FileFirma(const QString& routine, const QString& estensione, const QString& m1, const QString& m2) const;

    std::shared_ptr<CContainer> m_container;
    QString m_mailServer;
    QString m_from;
    QString m_fromAddr;
    QString m_replyToAddr;
    QString m_sendTo;
    QString m_sendToAddr;
    QString m_sendToCC;
    QString m_sendToCCAddr;
    QString m_sendToBCC;
    QString m_sendToBCCAddr;
    QString m_accountName;
    mutable QString m_accountPassword;
    struct PasswordLetta;
    mutable std::unique_ptr<PasswordLetta> m_passwordLetta;   // while the password is the one a header held
    QString m_subject;
    bool m_sendToSender = false;
    QString m_bodyTextFile;
    QString m_attachFiles;
    std::array<QString, 10> m_rigoTestoEmail;
    VbDate m_oraInizioTrasmissione;
    VbDate m_oraFineTrasmissione;
    bool m_marcatoPerCedolinoPeriodico = false;
    bool m_marcatoPerCedolino = false;
    bool m_marcatoPerStampa = false;
};
