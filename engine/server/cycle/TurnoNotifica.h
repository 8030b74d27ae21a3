/*
 * Interface of the notification turn; Crea hands ownership to the caller.
 */
#pragma once

#include <memory>

class MotoreCode;

class TurnoNotifica {
public:
    virtual ~TurnoNotifica() = default;
    static std::unique_ptr<TurnoNotifica> Crea(MotoreCode& motore);

    virtual void InviaNotificheDocumenti() = 0;
};
