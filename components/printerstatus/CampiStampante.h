#pragma once

#include <QString>
#include <QtGlobal>

// The fields of a printer record: empty texts and zeros until a reading fills them.
struct CampiStampante {
    QString ServerName;
    QString PrinterName;
    QString ShareName;
    QString Comment;
    QString IPHost;
    QString Location;
    QString SepFile;
    QString PrintProcessor;
    QString Datatype;
    QString Parameters;
    QString Description;
    qint32 Attributes = 0;
    qint32 Priority = 0;
    qint32 DefaultPriority = 0;
    qint32 StartTime = 0;
    qint32 UntilTime = 0;
    qint32 status = 0;
    qint32 Jobs = 0;
    qint32 AveragePPM = 0;
    qint32 Flags = 0;
    QString PortName;
    QString DriverName;
};
