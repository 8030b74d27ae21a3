/*
 * Rebuilds a damaged SQLite database into a new file, salvaging the rows that can still be read.
 * The schema is read once into m_schema, which then drives three passes: create the tables, copy
 * the rows, create everything else. The creating passes open the destination through a connection
 * of their own and close it again, while the rows travel over the source connection with the
 * destination attached to it. A failed step stores its message in m_errore and ends the run; a
 * table that copies only in part does not, and leaves a note in m_perdite.
 */
#include "components/jet/RecuperoDatabase.h"

#include "components/jet/DatabaseAperto.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Doubles inner quotes, so that a"b becomes "a""b" and stays one identifier. Table names need this
// because SQL cannot bind them as parameters.
QString Identificatore(const QString& nome)
{
    QString quotato = nome;
    quotato.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quotato + QLatin1Char('"');
}

// Goes into the SQL unquoted, so it must stay a plain identifier.
const QString kAllegato = QStringLiteral("recupero");

} // namespace

RecuperoDatabase::RecuperoDatabase(QSqlDatabase sorgente, QString destinazione)
    : m_sorgente(std::move(sorgente)), m_destinazione(std::move(destinazione))
{
}

bool RecuperoDatabase::Fallito(const QString& errore)
{
    m_errore = errore;
    return false;
}

bool RecuperoDatabase::Esegui()
{
    // NewOnly makes the open fail when the path exists. The empty file it leaves counts as an
    // empty database for SQLite, ready for the opens below.
    QFile nuovo(m_destinazione);
    if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Fallito(QStringLiteral("%1: %2").arg(m_destinazione, nuovo.errorString()));
    nuovo.close();
    // Triggers wait for the last pass because, made earlier, they would fire on the copied rows.
    if (!LeggiSchema() || !CreaOggetti(true) || !CopiaRighe() || !CreaOggetti(false))
        return false;
    const auto copia = DatabaseAperto::ApriCopiaDiLavoro(m_destinazione);
    if (!copia)
        return Fallito(QStringLiteral("Impossibile riaprire la copia %1").arg(m_destinazione));
    const QString esito = copia->ControllaIntegrita(false);
    return esito == QLatin1String("ok") || Fallito(QStringLiteral("Copia non integra: %1").arg(esito));
}

bool RecuperoDatabase::LeggiSchema()
{
    // SQLite's own objects (sqlite_sequence, automatic indexes, statistics) come with the copy's tables.
    QSqlQuery query(m_sorgente);
    // The underscore is a LIKE wildcard, hence the escape: without it a table named sqliteXdata
    // would be skipped too.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        return Fallito(QStringLiteral("Schema illeggibile: %1").arg(query.lastError().text()));
    while (query.next())
        m_schema.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    // next() returns false both at the end and on a read error; only the error tells a complete
    // schema from one cut short.
    if (query.lastError().isValid())
        return Fallito(QStringLiteral("Schema illeggibile: %1").arg(query.lastError().text()));
    return true;
}

bool RecuperoDatabase::CreaOggetti(bool tabelle)
{
    const auto copia = DatabaseAperto::ApriCopiaDiLavoro(m_destinazione);
    if (!copia)
        return Fallito(QStringLiteral("Impossibile aprire la copia %1").arg(m_destinazione));
    // Declared after copia, so that the query is destroyed before the connection it uses.
    QSqlQuery query(copia->Database());
    for (const Oggetto& oggetto : m_schema) {
        // With tabelle false, a "table" compares true and is skipped, while an "index" compares
        // false and is created.
        if ((oggetto.tipo == QLatin1String("table")) != tabelle)
            continue;
        if (!query.exec(oggetto.sql))
            return Fallito(QStringLiteral("Impossibile ricreare %1: %2").arg(oggetto.nome, query.lastError().text()));
    }
    return true;
}

bool RecuperoDatabase::CopiaRighe()
{
    QSqlQuery query(m_sorgente);
    // The path is bound as a value, so quotes in it need no escaping.
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + kAllegato);
    query.addBindValue(m_destinazione);
    if (!query.exec())
        return Fallito(QStringLiteral("Impossibile collegare la copia: %1").arg(query.lastError().text()));
    // A read error inside a transaction would roll back everything copied so far: each statement commits
    // on its own, and the copy skips journal and syncs (it is flushed whole before it replaces anything).
    query.exec(QStringLiteral("PRAGMA %1.journal_mode=OFF").arg(kAllegato));
    query.exec(QStringLiteral("PRAGMA %1.synchronous=OFF").arg(kAllegato));
    for (const Oggetto& oggetto : m_schema)
        if (oggetto.tipo == QLatin1String("table"))
            CopiaTabella(oggetto.nome);
    // A lost sequence only lets AUTOINCREMENT reuse the numbers of deleted rows.
    query.exec(QStringLiteral("INSERT OR REPLACE INTO %1.sqlite_sequence SELECT * FROM main.sqlite_sequence")
                   .arg(kAllegato));
    // The sequence copy above may fail without ending the run, as sqlite_sequence exists only once
    // an AUTOINCREMENT table was created.
    const bool scritto = query.exec(QStringLiteral("DETACH DATABASE ") + kAllegato);
    const QString errore = query.lastError().text();
    return scritto || Fallito(QStringLiteral("Impossibile scrivere la copia: %1").arg(errore));
}

void RecuperoDatabase::CopiaTabella(const QString& tabella)
{
    QSqlQuery tutte(m_sorgente);
    if (tutte.exec(QStringLiteral("INSERT OR IGNORE INTO %1.%2 SELECT * FROM main.%2")
                       .arg(kAllegato, Identificatore(tabella))))
        return;
    // A damaged page stops the bulk copy as a whole; row by row keeps what comes before it.
    const QString errore = tutte.lastError().text();
    const qint64 copiate = CopiaRigaPerRiga(tabella);
    m_perdite << QStringLiteral("%1: %2 righe recuperate (%3)").arg(tabella).arg(copiate).arg(errore);
}

qint64 RecuperoDatabase::CopiaRigaPerRiga(const QString& tabella)
{
    qint64 copiate = 0;
    QSqlQuery leggi(m_sorgente);
    leggi.setForwardOnly(true);
    if (!leggi.exec(QStringLiteral("SELECT * FROM main.%1").arg(Identificatore(tabella))))
        return copiate;
    // The placeholders follow the columns the SELECT returns: three columns give VALUES (?,?,?).
    const int colonne = leggi.record().count();
    QStringList segnaposti;
    for (int i = 0; i < colonne; ++i)
        segnaposti << QStringLiteral("?");
    QSqlQuery scrivi(m_sorgente);
    if (!scrivi.prepare(QStringLiteral("INSERT OR IGNORE INTO %1.%2 VALUES (%3)")
                            .arg(kAllegato, Identificatore(tabella), segnaposti.join(QLatin1Char(',')))))
        return copiate;
    // The loop ends at the first row that cannot be read, and the rows already inserted stay.
    while (leggi.next()) {
        for (int i = 0; i < colonne; ++i)
            scrivi.bindValue(i, leggi.value(i));
        if (scrivi.exec())
            ++copiate;
    }
    return copiate;
}
