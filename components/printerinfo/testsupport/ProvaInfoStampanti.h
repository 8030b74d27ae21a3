#pragma once

#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerstatus/testsupport/ProvaStatusPrinter.h"
#include "components/printerstatus/testsupport/ProvaStatusStampante.h"

class frmInfoStampanti;

// Test access to the printer information: its poller, its window, and status events of the test's own (any
// status for any printer of the list).
class ProvaInfoStampanti {
public:
    static ObjStatusPrinter& Poller(ObjInfoStampanti& info) { return *info.m_objStatusPrinter; }
    // A whole status tick of the poller (see ProvaStatusPrinter::Tick).
    static bool Tick(ObjInfoStampanti& info) { return ProvaStatusPrinter::Tick(Poller(info)); }
    // The window, for the tests of the windows (which include its header).
    template <class F = frmInfoStampanti>
    static F* Finestra(const ObjInfoStampanti& info)
    {
        return qobject_cast<F*>(info.m_finestra.data());
    }
    // The handler of the poller's event, with a record of those fields.
    static void StampanteControllata(ObjInfoStampanti& info, CampiStampante campi)
    {
        const ObjStatusStampante record = ProvaStatusStampante::Record(std::move(campi));
        info.objStatusPrinter_StampanteControllata(record);
    }
};
