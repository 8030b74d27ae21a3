/*
 * Abstract set of fax jobs for the periodic work. Callers get an implementation from Crea, own it,
 * and use it only through this interface.
 */
#pragma once

#include "common/VbDate.h"

#include <memory>

class MotoreFax;

class LavoriFaxPeriodici {
public:
    virtual ~LavoriFaxPeriodici() = default;
    static std::unique_ptr<LavoriFaxPeriodici> Crea(MotoreFax& motore);

    virtual void StampaCedoliniFax() = 0;
    virtual void StampaCopieCartaceeFax() = 0;
    virtual VbDate CalcolaOraCedolinoPeriodico(const VbDate& dtmUltimaStampa) = 0;
    virtual bool StampaCedoliniPeriodicoRiuscita() = 0;
    virtual void CreaFileDiRiepilogo() = 0;
};
