/*
 * Keeps one connection open and compares SQLite's data_version with the first reading; the number
 * is comparable only within one connection and moves when another one commits. A failed open or
 * reading counts as changed.
 */
#include "tools/pagistra/VersioneDatabase.h"

#include "components/jet/DatabaseAperto.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

qint64 Leggi(const DatabaseAperto& database)
{
    QSqlQuery query(database.Database());
    return query.exec(QStringLiteral("PRAGMA data_version")) && query.next() ? query.value(0).toLongLong() : -1;
}

} // namespace

VersioneDatabase::VersioneDatabase(const QString& file) : m_database(DatabaseAperto::Apri(file, false))
{
    if (m_database)
        m_versione = Leggi(*m_database);
}

VersioneDatabase::~VersioneDatabase() = default;

bool VersioneDatabase::Cambiata() const
{
    return !m_database || m_versione < 0 || Leggi(*m_database) != m_versione;
}
