#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of the formats database "Formati.mdb": ComandiCaratteri (14 markers, one row), Formati (61 fields)
// and FormatiRetro (the same but RetroFormato), each with its six-field key regardless of case, the rules,
// lengths, defaults and required fields as CHECKs and NOT NULLs (Yes/No as 0 and -1), the five views the editors
// and the wizard read, and the "Versione" property.
class SchemaFormati {
public:
    // Writes the whole schema into an empty open database in one transaction; the error text, "" on success.
    static QString Crea(const QSqlDatabase& database);

    // A new database file at the path: the schema is written under a temporary name in the same folder and
    // renamed into place. False when a file is already there or the file cannot be made (nothing is left).
    static bool CreaDatabaseFormati(const QString& strPercorsoDatabase);

    // The field names of a format table in their order.
    static QStringList Campi(bool retro);
};
