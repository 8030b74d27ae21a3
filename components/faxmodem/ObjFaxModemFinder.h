#pragma once

#include <QString>

// The search for a fax modem.
class ObjFaxModemFinder {
public:
    virtual ~ObjFaxModemFinder() = default;

    virtual void AutoDetect() = 0;
    // "" when the last search found a modem; otherwise the reason.
    virtual QString Errore() const = 0;
    // The description of the modem found.
    virtual QString DeviceDesc() const = 0;
};
