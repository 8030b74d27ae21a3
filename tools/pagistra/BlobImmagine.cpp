/*
 * Copies a file into a blob column of one SQLite row and back out again, piece by piece instead of
 * holding it all in memory. SQL through Qt sizes or measures the column, then the sqlite3 handle
 * of the same connection moves the bytes. Storing is one transaction, so a failure during the copy
 * leaves the row as it was. Both directions return the bytes copied, 0 when there is nothing to
 * copy, or a negative code.
 */
#include "tools/pagistra/BlobImmagine.h"

#include "common/Percorsi.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cerrno>
#include <limits>
#include <sqlite3.h>

namespace {

constexpr qint64 blocco = 32768;
// Kept positive and negated at each return, whereas ErroreFile's results are already negative.
constexpr qint64 erroreDatabase = 3027;

// Turns an errno value into the negative code handed to the caller; values not listed, 0 included,
// become -75.
qint64 ErroreFile(int numero)
{
    switch (numero) {
    case ENOENT: return -53;
    case EACCES:
    case EPERM:
    case EROFS: return -70;
    case ENOSPC:
    case EDQUOT: return -61;
    default: return -75;
    }
}

sqlite3* Connessione(const QSqlDatabase& database)
{
    // The variant holds the pointer itself, so constData() points to a pointer. The type name is
    // checked before the cast; with another driver the result is null, and the blob then stays
    // closed.
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Names are the program's own texts; quoted all the same.
QString Nome(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

class Blob {
public:
    // With a null connection or a failed open m_blob stays null, so callers must ask Aperto()
    // before reading or writing.
    Blob(sqlite3* db, const QString& tabella, const QString& campo, qint64 rowid, bool scrittura)
    {
        if (db)
            sqlite3_blob_open(db, "main", tabella.toUtf8().constData(), campo.toUtf8().constData(), rowid,
                              scrittura ? 1 : 0, &m_blob);
    }
    ~Blob() { Chiudi(); }
    // An open handle keeps the transaction from being committed.
    bool Chiudi()
    {
        // SQLite releases the handle even when closing reports an error, so the pointer is cleared
        // either way and a second call, such as the destructor's, does nothing.
        const bool chiuso = !m_blob || sqlite3_blob_close(m_blob) == SQLITE_OK;
        m_blob = nullptr;
        return chiuso;
    }
    Blob(const Blob&) = delete;
    Blob& operator=(const Blob&) = delete;
    bool Aperto() const { return m_blob != nullptr; }
    // Incremental writes cannot enlarge a blob: the column must already have its final size.
    bool Scrivi(const QByteArray& dati, qint64 posizione)
    {
        return sqlite3_blob_write(m_blob, dati.constData(), static_cast<int>(dati.size()),
                                  static_cast<int>(posizione)) == SQLITE_OK;
    }
    bool Leggi(QByteArray& dati, qint64 posizione)
    {
        // The array's size decides how many bytes are read, so the caller sizes it beforehand.
        return sqlite3_blob_read(m_blob, dati.data(), static_cast<int>(dati.size()), static_cast<int>(posizione))
               == SQLITE_OK;
    }

private:
    sqlite3_blob* m_blob = nullptr;
};

// The transaction of one image: rolled back unless committed.
class Transazione {
public:
    explicit Transazione(QSqlDatabase database) : m_database(std::move(database)), m_aperta(m_database.transaction()) {}
    ~Transazione()
    {
        if (m_aperta)
            m_database.rollback();
    }
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    bool Aperta() const { return m_aperta; }
    bool Conferma()
    {
        m_aperta = false;
        return m_database.commit();
    }

private:
    // Declared before m_aperta, whose initialiser starts the transaction on this member.
    QSqlDatabase m_database;
    bool m_aperta;
};

} // namespace

namespace BlobImmagine {

qint64 ReadBLOB(const QString& Source, const RecordFormato& T, const QString& sField, const QVariantMap& altriCampi)
{
    QFile file(Source);
    if (!file.open(QIODevice::ReadOnly))
        return ErroreFile(errno);
    const qint64 lunghezza = file.size();
    // An empty file ends here, with the row and altriCampi untouched.
    if (lunghezza == 0)
        return 0;
    // Sizes and positions are passed to SQLite as int.
    if (lunghezza > std::numeric_limits<int>::max())
        return -erroreDatabase;

    Transazione transazione(T.database);
    if (!transazione.Aperta())
        return -erroreDatabase;
    // zeroblob reserves the full length for the writes below. Placeholders are filled by position:
    // length, the other values, rowid. Both loops follow the map's key order, so for fields A and
    // B the values meet their own names.
    QStringList assegnazioni = {Nome(sField) + QStringLiteral(" = zeroblob(?)")};
    for (auto it = altriCampi.cbegin(); it != altriCampi.cend(); ++it)
        assegnazioni << Nome(it.key()) + QStringLiteral(" = ?");
    QSqlQuery query(T.database);
    query.prepare(QStringLiteral("UPDATE ") + Nome(T.tabella) + QStringLiteral(" SET ")
                  + assegnazioni.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"));
    query.addBindValue(lunghezza);
    for (const QVariant& valore : altriCampi)
        query.addBindValue(valore);
    query.addBindValue(T.rowid);
    // An UPDATE for a rowid that does not exist succeeds with 0 rows, hence the count.
    if (!query.exec() || query.numRowsAffected() != 1)
        return -erroreDatabase;
    query.finish();   // a statement left open keeps the transaction from ending

    // Opened only after the UPDATE, since changing the row would expire an earlier handle.
    Blob blob(Connessione(T.database), T.tabella, sField, T.rowid, true);
    if (!blob.Aperto())
        return -erroreDatabase;
    // whole blocks of 32768, then of 256, then single bytes
    qint64 posizione = 0;
    // 70000 bytes go as 2 blocks of 32768, 17 of 256 and 112 single bytes.
    for (const qint64 misura : {blocco, qint64(256), qint64(1)}) {
        while (lunghezza - posizione >= misura) {
            const QByteArray dati = file.read(misura);
            // A file that became shorter during the copy may leave errno at 0; EIO then stands in
            // for it.
            if (dati.size() != misura)
                return ErroreFile(errno ? errno : EIO);
            if (!blob.Scrivi(dati, posizione))
                return -erroreDatabase;
            posizione += misura;
        }
    }
    // The blob is closed before the commit. On an early return the order holds too: blob, declared
    // later, is destroyed before transazione rolls back.
    if (!blob.Chiudi() || !transazione.Conferma())
        return -erroreDatabase;
    return lunghezza;
}

qint64 WriteBLOB(const QString& strFileDestinazione, const RecordFormato& objRecordset, const QString& strNomeField)
{
    QSqlQuery query(objRecordset.database);
    query.prepare(QStringLiteral("SELECT length(") + Nome(strNomeField) + QStringLiteral(") FROM ")
                  + Nome(objRecordset.tabella) + QStringLiteral(" WHERE rowid = ?"));
    query.addBindValue(objRecordset.rowid);
    if (!query.exec() || !query.next())
        return -erroreDatabase;
    const qint64 dimensione = query.value(0).toLongLong();
    query.finish();
    // A NULL column has a NULL length, which reads as 0; the destination is not touched then.
    if (dimensione <= 0)
        return 0;
    const qint64 blocchi = dimensione / blocco;
    const qint64 resto = dimensione % blocco;

    // Opened before the destination, so a failure here leaves an existing file alone.
    Blob blob(Connessione(objRecordset.database), objRecordset.tabella, strNomeField, objRecordset.rowid, false);
    if (!blob.Aperto())
        return -erroreDatabase;
    // The destination goes first, read-only or not; the new file is made without following a link.
    QFile file;
    if (!Percorsi::ApriFileDiLavoro(file, strFileDestinazione))
        return ErroreFile(errno);
    const auto copia = [&](qint64 posizione, qint64 misura) {
        QByteArray dati(misura, Qt::Uninitialized);
        return blob.Leggi(dati, posizione) && file.write(dati) == misura;
    };
    // The remainder goes first, then the whole blocks: for 70000 bytes, 4464 at position 0, then
    // 32768 each at 4464 and 37232.
    bool riuscito = resto == 0 || copia(0, resto);
    for (qint64 k = 0; riuscito && k < blocchi; ++k)
        riuscito = copia(k * blocco + resto, blocco);
    // Flushing brings out write errors still hidden in the buffer, such as a full disk, before
    // success is reported.
    riuscito = riuscito && file.flush();
    // Saved at once, because close() may change errno.
    const int errore = errno;
    file.close();
    if (!riuscito)
        return ErroreFile(errore);
    return dimensione;
}

} // namespace BlobImmagine
