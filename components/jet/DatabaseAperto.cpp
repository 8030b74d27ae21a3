/*
 * Opens a SQLite file under two guards: a flock on a ".ldb" file beside it, shared or exclusive,
 * and then the connection itself, which Connetti proves by reading the schema. Apri takes the
 * flock first and hands it to the object, which keeps both until its destructor closes the
 * connection and then the lock. Crea makes an empty file and passes through Apri, while
 * ApriCopiaDiLavoro takes no flock. SostituisciCon checks a copy and renames it over the file,
 * after which the object has no connection left.
 */
#include "components/jet/DatabaseAperto.h"

#include "common/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

void Segnala(const QString& routine, const QString& descrizione)
{
    ErrorReport::Segnala(QStringLiteral("DatabaseAperto"), routine, descrizione);
}

// The flock on the ".ldb" file; -1 when it is held by others in a conflicting way or cannot be made.
int Blocca(const QString& file, bool esclusivo)
{
    const QByteArray percorso = QFile::encodeName(DatabaseAperto::FileBlocco(file));
    // Close-on-exec matters for the lock: a descriptor inherited by a child program would keep the
    // flock alive after this process closes its own.
    const int fd = ::open(percorso.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::flock(fd, (esclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// SQLITE_BUSY or SQLITE_LOCKED, extended codes included: another connection holds a lock.
bool InUso(const QSqlError& errore)
{
    // The low byte is the base code: 261, a busy extended code, & 0xff gives 5.
    const int codice = errore.nativeErrorCode().toInt() & 0xff;
    return codice == 5 || codice == 6;
}

// Opening through a URI with mode=rw never creates a missing file.
QString UriEsistente(const QString& file)
{
    // Encoding keeps a "?" or "#" in the name from ending the path; "Archivio Documenti.mdb"
    // becomes "Archivio%20Documenti.mdb".
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?mode=rw");
}

} // namespace

// Qt replaces a connection whose name is reused, so a fresh UUID lets the same file be open
// several times at once. The object takes over blocco, -1 for none.
DatabaseAperto::DatabaseAperto(QString file, bool esclusivo, int blocco)
    : m_file(std::move(file)), m_esclusivo(esclusivo), m_blocco(blocco),
      m_connessione(QStringLiteral("Banchera-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

DatabaseAperto::~DatabaseAperto()
{
    ChiudiConnessione();
    if (m_blocco >= 0)
        ::close(m_blocco);
}

// "Archivio Documenti.mdb" gives "Archivio Documenti.ldb". A dot in first place is not an
// extension: ".dati" gives ".dati.ldb".
QString DatabaseAperto::FileBlocco(const QString& file)
{
    const QFileInfo info(file);
    const QString nome = info.fileName();
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = punto > 0 ? nome.left(punto) : nome;
    return info.dir().filePath(base + QStringLiteral(".ldb"));
}

std::unique_ptr<DatabaseAperto> DatabaseAperto::Apri(const QString& file, bool esclusivo, EsitoApertura* esito)
{
    EsitoApertura scarto;
    EsitoApertura& esitoApertura = esito ? *esito : scarto;
    esitoApertura = EsitoApertura::FileMancante;
    if (!QFileInfo(file).isFile())
        return nullptr;
    const int blocco = Blocca(file, esclusivo);
    if (blocco < 0) {
        Segnala(QStringLiteral("Apri"), QStringLiteral("Database in uso: %1").arg(file));
        esitoApertura = EsitoApertura::InUso;
        return nullptr;
    }
    // From here the object owns the descriptor, so a failed Connetti releases the lock through the
    // destructor.
    std::unique_ptr<DatabaseAperto> aperto(new DatabaseAperto(file, esclusivo, blocco));
    esitoApertura = aperto->Connetti();
    if (esitoApertura != EsitoApertura::Aperto)
        return nullptr;
    return aperto;
}

std::unique_ptr<DatabaseAperto> DatabaseAperto::Crea(const QString& file)
{
    QFile nuovo(file);
    // NewOnly makes test and creation one step; the zero-byte file is a valid empty database to
    // SQLite.
    if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Segnala(QStringLiteral("Crea"), QStringLiteral("%1: %2").arg(file, nuovo.errorString()));
        return nullptr;
    }
    nuovo.close();
    return Apri(file, false);
}

std::unique_ptr<DatabaseAperto> DatabaseAperto::ApriCopiaDiLavoro(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return nullptr;
    std::unique_ptr<DatabaseAperto> aperto(new DatabaseAperto(file, false, -1));
    if (aperto->Connetti() != EsitoApertura::Aperto)
        return nullptr;
    return aperto;
}

EsitoApertura DatabaseAperto::Connetti()
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connessione);
    m_database.setDatabaseName(UriEsistente(m_file));
    // An exclusive open must not wait for others; a shared one waits for their transactions as usual.
    m_database.setConnectOptions(m_esclusivo ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0")
                                             : QStringLiteral("QSQLITE_OPEN_URI"));
    bool riuscito = m_database.open();
    QSqlError errore = m_database.lastError();
    if (riuscito) {
        // The query lives in this block so that it is gone before ChiudiConnessione removes the
        // connection.
        QSqlQuery query(m_database);
        // Reading the schema proves the file is a database; the exclusive lock, once taken, stays with
        // this connection until it closes.
        const QStringList passi = m_esclusivo
            ? QStringList{QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), QStringLiteral("BEGIN EXCLUSIVE"),
                          QStringLiteral("SELECT count(*) FROM sqlite_master"), QStringLiteral("COMMIT")}
            : QStringList{QStringLiteral("SELECT count(*) FROM sqlite_master")};
        for (const QString& passo : passi) {
            if (!query.exec(passo)) {
                riuscito = false;
                errore = query.lastError();
                break;
            }
        }
    }
    if (riuscito)
        return EsitoApertura::Aperto;
    Segnala(QStringLiteral("Apri"), QStringLiteral("%1: %2").arg(m_file, errore.text()));
    ChiudiConnessione();
    return InUso(errore) ? EsitoApertura::InUso : EsitoApertura::NonDatabase;
}

void DatabaseAperto::ChiudiConnessione()
{
    // An empty name marks a closed connection, so the destructor can call this again after
    // SostituisciCon or a failed Connetti.
    if (m_connessione.isEmpty())
        return;
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connessione);
    m_connessione.clear();
}

QString DatabaseAperto::ControllaIntegrita(bool rapido) const
{
    return ControllaIntegrita(m_database, rapido);
}

QString DatabaseAperto::ControllaIntegrita(const QSqlDatabase& database, bool rapido)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(rapido ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check")))
        return query.lastError().text();
    QStringList esito;
    while (query.next())
        esito << query.value(0).toString();
    // A damaged page can stop the rows halfway; the added text keeps such a result from reading as
    // "ok".
    if (query.lastError().isValid())
        esito << query.lastError().text();
    return esito.isEmpty() ? QStringLiteral("nessun esito") : esito.join(QStringLiteral("; "));
}

namespace {

bool Sincronizza(const QString& percorso)
{
    // Read-only is enough for fsync and also works on a folder, as SostituisciCon needs.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool riuscito = ::fsync(fd) == 0;
    ::close(fd);
    return riuscito;
}

} // namespace

// An empty string means success; other text is the reason, with the old file still in place.
QString DatabaseAperto::SostituisciCon(const QString& copia)
{
    if (!m_esclusivo)
        return QStringLiteral("Il database non è aperto in modo esclusivo");
    {
        const auto verifica = ApriCopiaDiLavoro(copia);
        if (!verifica)
            return QStringLiteral("Impossibile aprire la copia %1").arg(copia);
        const QString esito = verifica->ControllaIntegrita(true);
        if (esito != QLatin1String("ok"))
            return QStringLiteral("Copia %1 danneggiata: %2").arg(copia, esito);
    }
    // The copy must be on disk before it takes the file's name.
    if (!Sincronizza(copia))
        return QStringLiteral("Impossibile scrivere su disco la copia %1").arg(copia);
    QFile::setPermissions(copia, QFile::permissions(m_file));
    // The flock stays: it is on the ".ldb" file, which the rename does not touch, so others are
    // kept out until the destructor.
    ChiudiConnessione();
    std::error_code errore;
    std::filesystem::rename(QFile::encodeName(copia).toStdString(), QFile::encodeName(m_file).toStdString(),
                            errore);
    if (errore)
        return QStringLiteral("Impossibile sostituire %1 con %2: %3")
            .arg(m_file, copia, QString::fromStdString(errore.message()));
    // The rename is an entry in the folder, so the folder is synced for it to last.
    Sincronizza(QFileInfo(m_file).absolutePath());
    return QString();
}
