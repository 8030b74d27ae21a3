#pragma once

#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerinfo/frmInfoStampanti.h"
#include "components/printerstatus/testsupport/ProvaStatusPrinter.h"
#include "components/printerstatus/testsupport/ProvaStatusStampante.h"

// Test access to the printer information: its poller, its window, and status events of the test's own (any
// status for any printer of the list).
class ProvaInfoStampanti {
public:
    static ObjStatusPrinter& Poller(ObjInfoStampanti& info) { return *info.m_objStatusPrinter; }
    // A whole status tick of the poller (see ProvaStatusPrinter::Tick).
    static bool Tick(ObjInfoStampanti& info) { return ProvaStatusPrinter::Tick(Poller(info)); }
    static frmInfoStampanti* Finestra(const ObjInfoStampanti& info) { return info.m_finestra; }
    // The handler of the poller's event, with a record of those fields.
    static void StampanteControllata(ObjInfoStampanti& info, CampiStampante campi)
    {
        const ObjStatusStampante record = ProvaStatusStampante::Record(std::move(campi));
        info.objStatusPrinter_StampanteControllata(record);
    }
};
