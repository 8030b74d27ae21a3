#pragma once

#include <QString>
#include <memory>

class ObjFaxModem;

// The fax modem component.
class ObjAppFaxModem {
public:
    virtual ~ObjAppFaxModem() = default;

    // The component as this build has it.
    static std::unique_ptr<ObjAppFaxModem> Crea();

    virtual void Reset() = 0;
    virtual QString Versione() const = 0;
    // The current fax-modem object; none before the first Reset.
    virtual ObjFaxModem* FaxModem() = 0;
};
