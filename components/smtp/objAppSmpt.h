#pragma once

#include "components/timer/objTimer.h"
#include "platform/mail/OggettoSmtp.h"

#include <QObject>
#include <QString>

enum enmSmptStatus : qint32 { SmtpReady = 0, SmtpBusy = 1 };

// Sends one e-mail at a time, half a second after SendAsincronous, with whatever objSMTP holds then; the
// session runs on a worker thread and its progress, log lines, result and the busy state come back as events.
class objAppSmpt : public QObject {
    Q_OBJECT
public:
    explicit objAppSmpt(QObject* parent = nullptr);
    ~objAppSmpt() override;

    OggettoSmtp* objSMTP;

    QString Versione() const;
    qint32 ErrorCode() const { return m_errorCode; }
    enmSmptStatus Status() const { return m_status; }
    QString IdEmail() const { return m_idEmail; }
    void setIdEmail(const QString& valore) { m_idEmail = valore; }
    void SendAsincronous();

    // The scaling of a progress pair onto 16 bits.
    static void ScalaProgresso(qint64 nVal, qint64 nMax, qint16& intValue, qint16& intMax);

signals:
    void SmptProgress(qint16 intValue, qint16 intMax, bool& blnCancel);
    void SmptConnectLog(const QString& strText, qint32 nCode);
    void SmptEmailSended(qint32 lngErrorCode);
    void SmptChangeStatus(enmSmptStatus NewSmptStatus);

private:
    void ImpostaStatus(enmSmptStatus stato);
    void TimerServer_TimerEvent();
    void objSMTP_Progress(qint64 nVal, qint64 nMax);
    void objSMTP_Inviato(long codice);

    objTimer* TimerServer;
    enmSmptStatus m_status = SmtpReady;
    qint32 m_errorCode = 0;
    QString m_idEmail;
};
