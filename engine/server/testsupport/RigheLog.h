/*
 * Subscribes to the log signal of an engine under test, appends each text and type to one vector
 * in arrival order, and lets the test query it.
 */
#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QObject>
#include <utility>
#include <vector>

// Opens an engine's log in a temporary folder and keeps every record it writes, for the tests.
class RigheLog {
public:
    explicit RigheLog(ObjVelmora& engine)
    {
        ObjLogs* log = ProvaObjVelmora::objLog(engine);
        log->InizializzaLog(QStringLiteral("Velcore"), m_cartella.path(), false);
        // Connected after the log is initialised, so records signalled during that call are not
        // kept.
        m_connessione = QObject::connect(log, &ObjLogs::ObjLogsAventoAccodato, log,
                         [this](const QString& testo, LogTipiEventi tipo) { m_righe.emplace_back(testo, tipo); });
    }

    // The lambda holds this, so the connection must end here if the log outlives the object.
    ~RigheLog() { QObject::disconnect(m_connessione); }
    // A copy's destructor would cut the original's connection.
    RigheLog(const RigheLog&) = delete;
    RigheLog& operator=(const RigheLog&) = delete;

    const std::vector<std::pair<QString, LogTipiEventi>>& righe() const { return m_righe; }
    // Needs the whole text and the type to match in one record.
    bool contiene(const QString& testo, LogTipiEventi tipo) const
    {
        for (const auto& r : m_righe)
            if (r.first == testo && r.second == tipo)
                return true;
        return false;
    }
    QStringList testi() const
    {
        QStringList t;
        for (const auto& r : m_righe)
            t << r.first;
        return t;
    }

private:
    CartellaTemporanea m_cartella;
    std::vector<std::pair<QString, LogTipiEventi>> m_righe;
    QMetaObject::Connection m_connessione;
};
