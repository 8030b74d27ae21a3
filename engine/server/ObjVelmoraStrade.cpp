// The road faces and the cycle face of the engine object (engine/channels/MotoreStampa.h, MotoreFax.h,
// engine/server/cycle/MotoreCiclo.h).
#include "engine/server/ObjVelmoraFacce.h"

#include "components/timer/objTimer.h"
#include "platform/print/RawPrintJob.h"

RawPrintJob* ObjVelmora::Facce::PrintDirect() const
{
    return m_engine.m_objPrintDirect.get();
}

StradaFax& ObjVelmora::Facce::Strada()
{
    return *m_engine.m_stradaFax;
}

void ObjVelmora::Facce::FermaTimer()
{
    if (m_engine.m_timerServer)
        m_engine.m_timerServer->setTimerEnabled(false);
}
