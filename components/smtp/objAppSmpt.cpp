/*
 * Turns a request to send into a delayed start and relays the mail object's signals as its own.
 * SendAsincronous sets the busy state and arms the timer, the tick starts the session, and the
 * result handler stores the code, reports it and returns to ready.
 */
#include "components/smtp/objAppSmpt.h"

#include "common/Italiano.h"
#include "common/Versione.h"

objAppSmpt::objAppSmpt(QObject* parent)
    : QObject(parent)
    , objSMTP(new OggettoSmtp(this))
    , TimerServer(new objTimer(this))
{
    TimerServer->setTimerInterval(500);
    connect(TimerServer, &objTimer::TimerEvent, this, &objAppSmpt::TimerServer_TimerEvent);
    connect(objSMTP, &OggettoSmtp::Registro, this, [this](const QString& testo, long codice) {
        emit SmptConnectLog(testo, qint32(codice));
    });
    connect(objSMTP, &OggettoSmtp::Avanzamento, this, &objAppSmpt::objSMTP_Progress);
    connect(objSMTP, &OggettoSmtp::Inviato, this, &objAppSmpt::objSMTP_Inviato);
    ImpostaStatus(SmtpReady);
}

objAppSmpt::~objAppSmpt()
{
    TimerServer->setTimerEnabled(false);
}

QString objAppSmpt::Versione() const
{
    return Versione::Testo();
}

void objAppSmpt::SendAsincronous()
{
    ImpostaStatus(SmtpBusy);
    TimerServer->setTimerEnabled(true);
}

void objAppSmpt::ImpostaStatus(enmSmptStatus stato)
{
    m_status = stato;
    emit SmptChangeStatus(stato);
}

void objAppSmpt::TimerServer_TimerEvent()
{
    // Disarmed first so that one request gives one start; two requests within the 500 ms share a
    // single tick.
    TimerServer->setTimerEnabled(false);
    // a send still running keeps its own result; this one cannot start
    if (!objSMTP->InviaAsincrono())
        objSMTP_Inviato(19);
}

void objAppSmpt::objSMTP_Inviato(long codice)
{
    // Stored before the signal so that a listener can already read ErrorCode(); the status is
    // still busy at that moment.
    m_errorCode = qint32(codice);
    emit SmptEmailSended(m_errorCode);
    ImpostaStatus(SmtpReady);
}

void objAppSmpt::ScalaProgresso(qint64 nVal, qint64 nMax, qint16& intValue, qint16& intMax)
{
    if (nMax <= 32767) {
        intValue = qint16(nVal);
        intMax = qint16(nMax);
        return;
    }
    intMax = 32767;
    // 75000 of 150000 gives 16383.5, rounded to 16384.
    intValue = qint16(Italiano::Arrotonda(double(nVal) / double(nMax) * 32767.0));
}

void objAppSmpt::objSMTP_Progress(qint64 nVal, qint64 nMax)
{
    qint16 intValue = 0;
    qint16 intMax = 0;
    ScalaProgresso(nVal, nMax, intValue, intMax);
    bool blnCancel = false;
    emit SmptProgress(intValue, intMax, blnCancel);
    // The flag is read right after the emit, so only a directly connected listener can cancel.
    if (blnCancel)
        objSMTP->Annulla();
}
