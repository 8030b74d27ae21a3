#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"

#include <QStringList>

// The console log in a folder of its own, each record kept as "<type> <text>".
struct LogConsoleDiProva {
    CartellaTemporanea cartella;
    ObjLogs log;
    QStringList righe;

    LogConsoleDiProva()
    {
        log.InizializzaLog(QStringLiteral("Velmora"), cartella.path(), false);
        QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &log, [this](const QString& testo, LogTipiEventi tipo) {
            righe << QString::number(tipo) + QLatin1Char(' ') + testo;
        });
    }
};
