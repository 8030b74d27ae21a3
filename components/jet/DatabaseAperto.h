#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

// How an open ended: the file missing, in use by another in a way that forbids the open, or not a database
// (damaged, or some other file).
enum class EsitoApertura { Aperto, FileMancante, InUso, NonDatabase };

// An open SQLite database file with its own Qt Sql connection. The connection name is unique to this object
// and is removed when the object closes. Every user also holds a lock on the ".ldb" file beside the
// database (shared, or exclusive for an exclusive open), so that an exclusive open fails while anyone else
// has the file open, even without a transaction running.
class DatabaseAperto {
public:
    ~DatabaseAperto();
    DatabaseAperto(const DatabaseAperto&) = delete;
    DatabaseAperto& operator=(const DatabaseAperto&) = delete;

    // Opens an existing file; nullptr when it is missing, not a database, or in use (exclusively by another
    // for a shared open, by anyone for an exclusive one). The failure is logged, and told in esito.
    static std::unique_ptr<DatabaseAperto> Apri(const QString& file, bool esclusivo, EsitoApertura* esito = nullptr);

    // Creates an empty database file (never over an existing one) and opens it shared.
    static std::unique_ptr<DatabaseAperto> Crea(const QString& file);

    // Opens an existing work copy of our own (a "~" file) without the ".ldb" lock: nobody else uses it.
    static std::unique_ptr<DatabaseAperto> ApriCopiaDiLavoro(const QString& file);

    // The connection for queries. Copies must not outlive this object.
    QSqlDatabase Database() const { return m_database; }
    const QString& File() const { return m_file; }
    bool Esclusivo() const { return m_esclusivo; }

    // Closes the connection and removes it; the ".ldb" lock is kept until destruction, so that an exclusive
    // owner can replace the file before anyone else gets in.
    void ChiudiConnessione();

    // "ok" when SQLite's integrity check (or its quick form) finds nothing wrong, else what it found.
    QString ControllaIntegrita(bool rapido) const;

    // Replaces the database file with a copy in the same folder: checks the copy, flushes it, gives it the
    // file's permissions, closes this connection and renames the copy into place. Needs the exclusive open.
    // The error, or "" on success; on error the database file is untouched.
    QString SostituisciCon(const QString& copia);

    // Path of the lock file of a database file: the name with ".ldb" in place of its extension.
    static QString FileBlocco(const QString& file);

private:
    DatabaseAperto(QString file, bool esclusivo, int blocco);
    EsitoApertura Connetti();
    static QString ControllaIntegrita(const QSqlDatabase& database, bool rapido);

    QString m_file;
    bool m_esclusivo;
    int m_blocco;           // descriptor of the ".ldb" file holding our flock
    QString m_connessione;
    QSqlDatabase m_database;
};
