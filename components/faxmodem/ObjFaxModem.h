#pragma once

#include <QString>
#include <QtGlobal>

class ObjFaxModemFinder;

// The fax modem device: the state of the device and of the current fax, and the job of the next send.
class ObjFaxModem {
public:
    virtual ~ObjFaxModem() = default;

    virtual ObjFaxModemFinder& FaxModemFinder() = 0;

    // The state of the device and of the current fax, as last read.
    virtual qint32 DeviceState() const = 0;          // 1 and 3 free, 2 sending
    virtual qint32 CurrentStatus() const = 0;
    virtual QString CurrentStatusDesc() const = 0;
    virtual qint32 ErrorCode() const = 0;
    virtual QString ErrorDesc() const = 0;
    virtual qint32 ConnectSpeed() const = 0;
    virtual qint16 Pages() const = 0;                 // pages of the fax being sent
    virtual qint16 PagesCompleted() const = 0;        // of them, already sent
    virtual qint32 StartTime() const = 0;             // seconds since 1 January 1970; 0 before the call
    virtual qint32 EndTime() const = 0;

    // The job of the next send.
    virtual qint32 DeviceClass() const = 0;
    virtual void setDeviceClass(qint32 valore) = 0;
    virtual QString DeviceInit() const = 0;
    virtual void setDeviceInit(const QString& valore) = 0;
    virtual QString DeviceReset() const = 0;
    virtual void setDeviceReset(const QString& valore) = 0;
    virtual QString FaxFiles() const = 0;
    virtual void setFaxFiles(const QString& valore) = 0;
    virtual QString FaxNumber() const = 0;
    virtual void setFaxNumber(const QString& valore) = 0;

    // The send returns once the call has started (or was refused, with its error); the cancel asks a running
    // call to end. The import builds the fax file from the page images joined by "+"; the log's save appends
    // the log of the last send to a plain file name inside the folder.
    virtual void SendFax() = 0;
    virtual void CancelFax() = 0;
    virtual void ImportFiles(QString& strFileFMF, QString& strFileSorgenti) = 0;
    virtual void SaveLogFile(const QString& PercorsoFile, const QString& NomeFile) = 0;
};
