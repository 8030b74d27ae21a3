#pragma once

#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/TelvinoFaxModemFinder.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

class frmShowFaxManJr;

// The fax job: the settings of the next send, the send, its cancel, the fax file's import and the log's save.
// The call runs on the fax control's worker; its handlers set the status properties and the log list under
// one lock, which every read takes, so a caller that polls without handling events sees the call move.
class TelvinoFaxModem final : public ObjFaxModem {
public:
    TelvinoFaxModem();
    ~TelvinoFaxModem() override;
    TelvinoFaxModem(const TelvinoFaxModem&) = delete;
    TelvinoFaxModem& operator=(const TelvinoFaxModem&) = delete;

    TelvinoFaxModemFinder& FaxModemFinder() override { return *m_finder; }
    void setFaxModemFinder(std::unique_ptr<TelvinoFaxModemFinder> finder) { m_finder = std::move(finder); }
    qint32 DeviceClass() const override;
    void setDeviceClass(qint32 valore) override;
    QString DeviceInit() const override;
    void setDeviceInit(const QString& valore) override;
    QString DeviceReset() const override;
    void setDeviceReset(const QString& valore) override;
    QString FaxFiles() const override;
    void setFaxFiles(const QString& valore) override;
    QString FaxNumber() const override;
    void setFaxNumber(const QString& valore) override;
    qint32 FaxResolution() const;
    void setFaxResolution(qint32 valore);

    QString ErrorDesc() const override;
    qint32 ConnectSpeed() const override;
    qint32 LastEventType() const;
    qint32 ErrorCode() const override;
    qint32 CurrentStatus() const override;
    qint32 StartTime() const override;
    qint16 Pages() const override;
    qint16 PagesCompleted() const override;
    qint32 EndTime() const override;
    qint32 DeviceState() const override;
    QString CurrentStatusDesc() const override;

    void SendFax() override;
    void CancelFax() override;
    void ImportFiles(QString& strFileFMF, QString& strFileSorgenti) override;
    void SaveLogFile(const QString& PercorsoFile, const QString& NomeFile) override;

    // The log list: what was written since the last send.
    QStringList Log() const;
    // The host window, loaded again when the window-loaded flag is clear.
    frmShowFaxManJr& Finestra();

private:
    friend class frmShowFaxManJr;
    // Setters of the component, under the lock.
    void setConnectSpeed(qint32 v) { m_connectSpeed = v; }
    void setLastEventType(qint32 v) { m_lastEventType = v; }
    void setErrore(qint32 codice, const QString& testo)
    {
        m_errorCode = codice;
        m_errorDesc = testo;
    }
    void setStato(qint32 codice, const QString& testo)
    {
        m_currentStatus = codice;
        m_currentStatusDesc = testo;
    }
    void setStartTime(qint32 v) { m_startTime = v; }
    void setEndTime(qint32 v) { m_endTime = v; }
    void setPagine(qint16 pagine, qint16 completate)
    {
        m_pages = pagine;
        m_pagesCompleted = completate;
    }
    void setDeviceState(qint32 v) { m_deviceState = v; }
    std::unique_lock<std::recursive_mutex> blocca() const { return std::unique_lock(m_mutex); }

    mutable std::recursive_mutex m_mutex;
    std::unique_ptr<frmShowFaxManJr> m_finestra;
    std::unique_ptr<TelvinoFaxModemFinder> m_finder;
    bool m_importFallito = false;
    qint32 m_deviceClass = 0;
    QString m_deviceInit;
    QString m_deviceReset;
    QString m_faxFiles;
    QString m_faxNumber;
    qint32 m_faxResolution = 1;
    QString m_errorDesc;
    qint32 m_connectSpeed = 0;
    qint32 m_lastEventType = 0;
    qint32 m_errorCode = 0;
    qint32 m_currentStatus = 0;
    qint32 m_startTime = 0;
    qint16 m_pages = 0;
    qint16 m_pagesCompleted = 0;
    qint32 m_endTime = 0;
    qint32 m_deviceState = 0;
    QString m_currentStatusDesc;
};
