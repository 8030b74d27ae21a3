/*
 * Reads the formats database through short SQL queries on the connection that Apri hands over. The
 * caller opens the file first, passes the same DatabaseAperto to the other methods and keeps it
 * open while a returned query is being read. Failures come back as nullptr or nullopt, so the
 * caller decides what to report.
 */
#include "engine/formats/ArchivioFormati.h"

#include "common/VelmoraError.h"
#include "components/jet/CJet351.h"

#include <QFileInfo>
#include <QSqlDatabase>

namespace {

// Table names are fixed texts of the engine, never outside input; the quoting keeps them whole all the same.
QString NomeTabella(const QString& tabella)
{
    // The copy is needed because replace changes its string in place; a"b becomes "a""b".
    return QLatin1Char('"') + QString(tabella).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

std::unique_ptr<DatabaseAperto> ArchivioFormati::Apri(const QString& file)
{
    const QFileInfo info(file);
    try {
        CJet351 jet;
        jet.setPercorsoDatabase(info.absolutePath());
        jet.setNomeDatabase(info.fileName());
        // The comparison runs before the open, so a changed name cannot lead to another file.
        if (jet.FileDatabase() != info.absolutePath() + QLatin1Char('/') + info.fileName())
            return nullptr;   // a name the Jet component would change is not this file
        return jet.ApriDatabase(false);
    } catch (const VelmoraError&) {
        return nullptr;
    }
}

std::optional<QString> ArchivioFormati::Versione(const DatabaseAperto& database)
{
    QSqlQuery query(database.Database());
    query.prepare(QStringLiteral("SELECT Valore FROM Proprieta WHERE Nome = ?"));
    query.addBindValue(QStringLiteral("Versione"));
    // A failed query, such as one on a missing table, and a missing row give the same nullopt; a
    // null Valore gives an empty text instead.
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

std::optional<qint64> ArchivioFormati::ContaRecord(const DatabaseAperto& database, const QString& tabella)
{
    QSqlQuery query(database.Database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + NomeTabella(tabella)) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<QSqlQuery> ArchivioFormati::ApriTabella(const DatabaseAperto& database, const QString& tabella)
{
    QSqlQuery query(database.Database());
    // Set before exec: rows can then be walked once with next() and not revisited.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM ") + NomeTabella(tabella) + QStringLiteral(" ORDER BY rowid")))
        return std::nullopt;
    return query;
}
