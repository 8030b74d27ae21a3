#pragma once

#include <QString>
#include <memory>

class DatabaseAperto;

// Whether others changed a database file from a moment on: SQLite's data version, read on a connection of its
// own when made and again at each question.
class VersioneDatabase {
public:
    explicit VersioneDatabase(const QString& file);
    ~VersioneDatabase();
    VersioneDatabase(const VersioneDatabase&) = delete;
    VersioneDatabase& operator=(const VersioneDatabase&) = delete;

    // True when a change was committed since the object was made, or when that cannot be told.
    bool Cambiata() const;

private:
    std::unique_ptr<DatabaseAperto> m_database;
    qint64 m_versione = -1;
};
