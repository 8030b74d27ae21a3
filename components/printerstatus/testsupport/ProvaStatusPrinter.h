#pragma once

#include "components/printerstatus/ObjStatusPrinter.h"
#include "components/timer/objTimer.h"

#include <QTest>

// Test access to the poller: ticks driven by the test, not waited for, and its timer.
class ProvaStatusPrinter {
public:
    // Starts a tick as the timer would; its reading goes on on a worker thread.
    static void AvviaTick(ObjStatusPrinter& poller) { poller.ObjectTimer_TimerEvent(); }
    static bool TickInCorso(const ObjStatusPrinter& poller) { return poller.m_giroInCorso; }
    // A whole tick: started and waited for until its event has been raised and the timer re-armed.
    static bool Tick(ObjStatusPrinter& poller)
    {
        AvviaTick(poller);
        return QTest::qWaitFor([&] { return !poller.m_giroInCorso; }, 30000);
    }
    static const objTimer& Timer(const ObjStatusPrinter& poller) { return *poller.m_objectTimer; }
};
