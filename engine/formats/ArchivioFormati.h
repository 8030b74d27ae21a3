#pragma once

#include "components/jet/DatabaseAperto.h"

#include <QSqlQuery>
#include <QString>
#include <memory>
#include <optional>

// The formats database "Formati.mdb" as the engine reads it: opened shared through the Jet component,
// its "Versione" property and its tables read in their own order.
class ArchivioFormati {
public:
    static QString VersioneAttesa() { return QStringLiteral("1.0.0"); }

    // The open database; nullptr when the file cannot be opened as a database.
    static std::unique_ptr<DatabaseAperto> Apri(const QString& file);

    // The "Versione" property; nullopt when the property (or its table) is missing.
    static std::optional<QString> Versione(const DatabaseAperto& database);

    // The number of records of a table; nullopt when the table cannot be read.
    static std::optional<qint64> ContaRecord(const DatabaseAperto& database, const QString& tabella);

    // Every record of a table in the table's own order; nullopt when the table cannot be read.
    static std::optional<QSqlQuery> ApriTabella(const DatabaseAperto& database, const QString& tabella);
};
