#pragma once

#include "engine/channels/MotoreEmail.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/MotoreStampa.h"

#include <QtGlobal>

// What the engine's cycle (CicloInterno) and its queue maintenance need of the engine, besides the three road
// faces that the cycle hands on to its turns: the timer, the pause, the cycle's own busy flag and events, and
// how long files stay in quarantine. The engine object answers it (engine/server) for its whole life.
class MotoreCiclo : public virtual MotoreStampa, public virtual MotoreFax, public virtual MotoreEmail {
public:
    // The engine's timer stopped while a tick runs (nothing without a timer); set going again with the interval
    // as it is now.
    virtual void FermaTimer() = 0;
    virtual void AggiornaTimer() = 0;
    virtual bool ServerInPausa() const = 0;

    virtual bool ServerOccupatoPerCicloInterno() const = 0;
    virtual void setServerOccupatoPerCicloInterno(bool valore) = 0;

    virtual void GeneraObjVelmoraInzioCicloInterno() = 0;
    virtual void GeneraObjVelmoraFineCicloInterno() = 0;
    virtual void GeneraObjVelmoraLibero() = 0;

    virtual qint32 GiorniQuarantena() const = 0;
};
