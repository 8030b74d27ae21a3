/*
 * Holds one set of printer fields and exposes it through getters. They hand back copies of the
 * stored values, except the state description, which is worked out from the status field at each
 * call. Building a record and touching its fields is left to derived classes.
 */
#pragma once

#include "components/printerstatus/CampiStampante.h"
#include "components/printerstatus/StatoStampante.h"

// The 23 read-only properties of a printer record, in slot order, over its fields.
class RecordStampante {
public:
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no argument, and the call would not compile. A status of 1 gives "1 In pausa".
    QString DescrizioneStatoStampante() const { return ::DescrizioneStatoStampante(m_campi.status); }
    QString ServerName() const { return m_campi.ServerName; }
    QString PrinterName() const { return m_campi.PrinterName; }
    QString ShareName() const { return m_campi.ShareName; }
    QString Comment() const { return m_campi.Comment; }
    QString IPHost() const { return m_campi.IPHost; }
    QString Location() const { return m_campi.Location; }
    QString SepFile() const { return m_campi.SepFile; }
    QString PrintProcessor() const { return m_campi.PrintProcessor; }
    QString Datatype() const { return m_campi.Datatype; }
    QString Parameters() const { return m_campi.Parameters; }
    QString Description() const { return m_campi.Description; }
    qint32 Attributes() const { return m_campi.Attributes; }
    qint32 Priority() const { return m_campi.Priority; }
    qint32 DefaultPriority() const { return m_campi.DefaultPriority; }
    qint32 StartTime() const { return m_campi.StartTime; }
    qint32 UntilTime() const { return m_campi.UntilTime; }
    qint32 status() const { return m_campi.status; }
    qint32 Jobs() const { return m_campi.Jobs; }
    qint32 AveragePPM() const { return m_campi.AveragePPM; }
    qint32 Flags() const { return m_campi.Flags; }
    QString PortName() const { return m_campi.PortName; }
    QString DriverName() const { return m_campi.DriverName; }

protected:
    // Taken by value and moved, so a temporary set of fields is not copied again.
    explicit RecordStampante(CampiStampante campi) : m_campi(std::move(campi)) {}

    // Not const: the getters show whatever a derived class has put here last.
    CampiStampante m_campi;
};
