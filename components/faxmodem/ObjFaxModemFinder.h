#pragma once

#include <QString>
#include <QtGlobal>

// The search for a fax modem.
class ObjFaxModemFinder {
public:
    virtual ~ObjFaxModemFinder() = default;

    virtual void AutoDetect() = 0;
    // "" when the last search found a modem; otherwise the reason.
    virtual QString Errore() const = 0;
    // The description of the modem found.
    virtual QString DeviceDesc() const = 0;
    // The class the search chose: 1 when the modem has Class 1, else 2 for Class 2, else 3 for Class 2.0, else 0.
    virtual qint32 ClasseSeleziota() const = 0;
    // Not 0 when the modem has that class.
    virtual qint32 Class1() const = 0;
    virtual qint32 Class2() const = 0;
    virtual qint32 Class20() const = 0;
    virtual qint16 DeviceCount() const = 0;
};
