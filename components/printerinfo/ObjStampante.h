#pragma once

#include <QtGlobal>

// One printer of the printer list: its spooler status (0 ready) and the jobs waiting on it.
class ObjStampante {
public:
    virtual ~ObjStampante() = default;

    virtual qint32 status() const = 0;
    virtual qint32 Jobs() const = 0;
};
