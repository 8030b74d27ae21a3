#pragma once

#include "components/printerstatus/CampiStampante.h"
#include "platform/print/PrinterState.h"

// What the print server says of a printer, as the fields of a printer record. The fields without a
// counterpart in CUPS stay empty or 0: ServerName, SepFile, PrintProcessor, Datatype, Parameters,
// Description, Priority, DefaultPriority, StartTime, UntilTime, AveragePPM, Flags; IPHost is the network test's.
CampiStampante CampiDaCups(const PrinterState& stato);

// The work-offline attribute: CUPS's stopped queue.
constexpr qint32 AttributoNonInLinea = 1024;
