#pragma once

#include <QString>
#include <QtGlobal>

// One printer of the printer list: its spooler status (0 ready), the jobs waiting on it, its name and driver.
class ObjStampante {
public:
    virtual ~ObjStampante() = default;

    virtual qint32 status() const = 0;
    virtual qint32 Jobs() const = 0;
    virtual QString PrinterName() const = 0;
    virtual QString DriverName() const = 0;
};
