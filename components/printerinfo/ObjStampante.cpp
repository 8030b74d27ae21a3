/*
 * Overwrites a listed printer with the data of a status record, in place, so that pointers to the
 * printer stay valid.
 */
#include "components/printerinfo/ObjStampante.h"

#include "components/printerstatus/ObjStatusStampante.h"

// PrinterName is left out because the list finds its printers by it and the record may spell it in
// another case. A field added to the record needs its own line here, otherwise it keeps the value
// read at creation.
void ObjStampante::CopiaStatoStampante(const ObjStatusStampante& record)
{
    m_campi.Attributes = record.Attributes();
    m_campi.AveragePPM = record.AveragePPM();
    m_campi.Comment = record.Comment();
    m_campi.Datatype = record.Datatype();
    m_campi.DefaultPriority = record.DefaultPriority();
    m_campi.Description = record.Description();
    m_campi.DriverName = record.DriverName();
    m_campi.Flags = record.Flags();
    m_campi.Jobs = record.Jobs();
    m_campi.Location = record.Location();
    m_campi.Parameters = record.Parameters();
    m_campi.PortName = record.PortName();
    m_campi.PrintProcessor = record.PrintProcessor();
    m_campi.Priority = record.Priority();
    m_campi.SepFile = record.SepFile();
    m_campi.ServerName = record.ServerName();
    m_campi.ShareName = record.ShareName();
    m_campi.StartTime = record.StartTime();
    m_campi.status = record.status();
    m_campi.UntilTime = record.UntilTime();
    m_campi.IPHost = record.IPHost();
}
