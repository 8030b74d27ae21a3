#pragma once

#include <QString>
#include <QtGlobal>

class ObjFaxModemFinder;

// The fax modem device.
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
};
