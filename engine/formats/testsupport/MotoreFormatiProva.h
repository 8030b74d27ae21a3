#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QStringList>

// An engine object prepared for the formats tests: a working folder, a log whose lines are kept, the
// per-user settings in the folder, and the events of the formats recorded.
struct MotoreFormatiProva {
    CartellaTemporanea cartella;
    QStringList righe;
    QList<QPair<QString, int>> avanzamenti;
    QList<int> erroriFormato;
    QList<int> erroriVelmora;
    ObjVelmora engine;   // last: it goes first, while what its handlers fill is still there
    MotoreDocumenti* documenti = &ProvaObjVelmora::Documenti(engine);   // its document face

    MotoreFormatiProva()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        ProvaObjVelmora::Prepara(engine, cartella.path());
        ObjLogs* log = ProvaObjVelmora::objLog(engine);
        log->InizializzaLog(QStringLiteral("Velcore"), cartella.path(), false);
        QObject::connect(log, &ObjLogs::ObjLogsAventoAccodato, log,
                         [this](const QString& testo, LogTipiEventi) { righe << testo; }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzazione, &engine,
                         [this](const QString& m, quint8 p) { avanzamenti << qMakePair(m, int(p)); },
                         Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjFormatoPaginaError, &engine,
                         [this](enmObjFormatoPaginaError c) { erroriFormato << int(c); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                         [this](enmObjVelmoraError c) { erroriVelmora << int(c); }, Qt::DirectConnection);
    }

    QString path() const { return cartella.path(); }

    // True when a kept log line contains the text.
    bool HaRiga(const QString& testo) const
    {
        for (const QString& riga : righe)
            if (riga.contains(testo))
                return true;
        return false;
    }
};
