/*
 * Makes a reduced format database for the console: the master is copied, the rows of the unwanted
 * customer codes are deleted from the copy, and the copy is compacted into a temporary file that
 * takes the place of the result. Sigle reads the codes to offer, DaEliminare turns the ticked list
 * into the codes to drop, and Estrai runs the steps in order. Errors travel as texts, where an
 * empty string means success, and each step starts only if the one before left none. The work
 * files have fixed names in the program folder, so leftovers are cleared first.
 */
#include "console/wizard/EstrazioneFormati.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "components/jet/DatabaseAperto.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <filesystem>
#include <system_error>

namespace EstrazioneFormati {

namespace {

void Segnala(const QString& routine, const QString& descrizione)
{
    ErrorReport::Segnala(QStringLiteral("EstrazioneFormati"), routine, descrizione);
}

// Lies in the same folder as the result, whose place it takes by a rename.
QString FileTmp(const QString& cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("/FormatiTmp.mdb");
}

// The work copy of the master, ours alone.
QString FileCopia(const QString& cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("/~Formati.mdb");
}

// A database file with what SQLite may have left beside it: a journal left there would be played back into a
// new file of the same name.
void EliminaDatabase(const QString& file)
{
    for (const QString& nome : {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal"),
                                file + QStringLiteral("-shm")})
        Percorsi::Elimina(nome);
}

// Words a failed opening for the operator. A missing file gets the general text after the switch,
// as would Aperto, which callers do not pass since they come here without a database.
QString Apertura(const QString& file, EsitoApertura esito)
{
    const QString nome = QFileInfo(file).fileName();
    switch (esito) {
    case EsitoApertura::InUso:
        return QStringLiteral("Il database '%1' è in uso: chiuderlo e riprovare").arg(nome);
    case EsitoApertura::NonDatabase:
        return QStringLiteral("Il file '%1' non è un database valido").arg(file);
    case EsitoApertura::FileMancante:
    case EsitoApertura::Aperto:
        break;
    }
    return QStringLiteral("Impossibile aprire il database '%1'").arg(file);
}

// Writes errore only on failure, so calls can be chained with || and the text is that of the one
// that failed.
bool Esegui(QSqlQuery& query, const QString& sql, QString& errore)
{
    if (query.exec(sql))
        return true;
    errore = query.lastError().text();
    return false;
}

// The master copied while a read transaction keeps its writers from committing.
QString Copia(const QString& master, const QString& copia)
{
    EsitoApertura esito;
    const auto sorgente = DatabaseAperto::Apri(master, false, &esito);
    if (!sorgente)
        return Apertura(master, esito);
    QSqlQuery lettura(sorgente->Database());
    QString errore;
    // In SQLite a plain BEGIN takes no lock yet; the first read does. Without the SELECT a writer
    // could still commit during the copy.
    if (!Esegui(lettura, QStringLiteral("BEGIN"), errore)
        || !Esegui(lettura, QStringLiteral("SELECT count(*) FROM sqlite_master"), errore))
        return QStringLiteral("Impossibile leggere il database '%1': %2").arg(master, errore);
    // Ends the statement but not the transaction, so the read lock lasts until the COMMIT.
    lettura.finish();
    std::error_code codice;
    // Without options copy_file refuses an existing target, which is why Estrai deletes the old
    // copy first. The error_code form reports failure without throwing.
    std::filesystem::copy_file(QFile::encodeName(master).toStdString(), QFile::encodeName(copia).toStdString(),
                               codice);
    Esegui(lettura, QStringLiteral("COMMIT"), errore);
    if (codice)
        return QStringLiteral("Impossibile copiare il database '%1': %2")
            .arg(master, QString::fromStdString(codice.message()));
    return QString();
}

// The formats of the codes deleted from both tables of the copy in one transaction, then the copy compacted
// into tmp.
QString Filtra(const QString& copia, const QStringList& daEliminare, const QString& tmp,
               const std::function<void(const QString&)>& fase)
{
    const auto lavoro = DatabaseAperto::ApriCopiaDiLavoro(copia);
    if (!lavoro)
        return QStringLiteral("Impossibile aprire la copia del database '%1'").arg(copia);
    QSqlDatabase db = lavoro->Database();
    QString errore;
    {
        QSqlQuery query(db);
        // a copy of our own, thrown away when anything fails: no journal on disk, no waits for the disk
        if (!Esegui(query, QStringLiteral("PRAGMA journal_mode=MEMORY"), errore)
            || !Esegui(query, QStringLiteral("PRAGMA synchronous=OFF"), errore) || !db.transaction())
            return QStringLiteral("Impossibile modificare la copia del database: %1")
                .arg(errore.isEmpty() ? db.lastError().text() : errore);
        for (const char* tabella : {"Formati", "FormatiRetro"}) {
            // the codes' own text, whatever the table's key compares
            query.prepare(QStringLiteral("DELETE FROM %1 WHERE SiglaCliente = ? COLLATE BINARY")
                              .arg(QLatin1String(tabella)));
            // One prepared statement serves all codes of a table; after each exec, binding starts
            // again at the first placeholder. With an empty list nothing is deleted and the copy
            // is just compacted.
            for (const QString& sigla : daEliminare) {
                query.addBindValue(sigla);
                if (!query.exec()) {
                    // Saved before the rollback, so that the message tells why the deletion
                    // failed.
                    errore = query.lastError().text();
                    db.rollback();
                    return QStringLiteral("Impossibile eliminare i formati del cliente '%1' dalla tabella %2: %3")
                        .arg(sigla, QLatin1String(tabella), errore);
                }
            }
        }
        if (!db.commit())
            return QStringLiteral("Impossibile eliminare i formati non necessari: %1").arg(db.lastError().text());
    }
    fase(QStringLiteral("Compattazione database in corso..."));
    QSqlQuery compatta(db);
    // VACUUM INTO writes a new file without the pages freed by the deletions. The target must not
    // already hold data, hence the earlier removal of tmp.
    compatta.prepare(QStringLiteral("VACUUM INTO ?"));
    compatta.addBindValue(tmp);
    if (!compatta.exec())
        return QStringLiteral("Impossibile compattare il database: %1").arg(compatta.lastError().text());
    return QString();
}

} // namespace

QString FileMaster(const QString& cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("/Immagini Documenti/Formati.mdb");
}

QString FileRisultato(const QString& cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("/Formati.mdb");
}

// No value means that the codes could not be read, an empty list that there are none. A failed
// query is also reported here; a missing or unopened master just gives no value.
std::optional<QStringList> Sigle(const QString& master)
{
    if (!QFileInfo(master).isFile())
        return std::nullopt;
    const auto db = DatabaseAperto::Apri(master, false);
    if (!db)
        return std::nullopt;
    QSqlQuery query(db->Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT SiglaCliente FROM QrySiglaCliente"))) {
        Segnala(QStringLiteral("Sigle"), QStringLiteral("%1: %2").arg(master, query.lastError().text()));
        return std::nullopt;
    }
    QStringList sigle;
    while (query.next())
        sigle << query.value(0).toString();
    return sigle;
}

// The first entry of a text decides and later ones are ignored: (AB, ticked), (AB, unticked), (CD,
// unticked) gives CD alone. Case counts, as in the deletion's binary comparison.
QStringList DaEliminare(const std::vector<std::pair<QString, bool>>& voci)
{
    QSet<QString> viste;
    QStringList eliminare;
    for (const auto& [testo, spuntata] : voci) {
        if (viste.contains(testo))
            continue;
        viste.insert(testo);
        if (!spuntata)
            eliminare << testo;
    }
    return eliminare;
}

// Returns an empty string on success, otherwise the text that was also reported. fase is called
// before each long step and must be callable, since it is not checked.
QString Estrai(const QString& cartellaProgramma, const QStringList& daEliminare,
               const std::function<void(const QString&)>& fase)
{
    const QString risultato = FileRisultato(cartellaProgramma);
    const QString copia = FileCopia(cartellaProgramma);
    const QString tmp = FileTmp(cartellaProgramma);
    EliminaDatabase(copia);
    EliminaDatabase(tmp);

    // the result is held from the start, so that nobody opens it while it is being remade; a missing one is
    // first an empty database that holds its name, replaced by the same checked rename
    bool segnaposto = false;
    if (!QFileInfo::exists(risultato)) {
        QFile nuovo(risultato);
        // NewOnly fails if the file has appeared since the check, so another's file is not
        // emptied. The handle closes with this block, before the database is opened.
        if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("Impossibile creare il database '%1': %2").arg(risultato, nuovo.errorString());
        segnaposto = true;
    }
    QString errore;
    {
        // The hold on the result ends with this block, so the cleanup below no longer meets an
        // open file.
        EsitoApertura esito;
        auto destinazione = DatabaseAperto::Apri(risultato, true, &esito);
        if (!destinazione) {
            errore = Apertura(risultato, esito);
        } else {
            fase(QStringLiteral("Copia database in corso..."));
            errore = Copia(FileMaster(cartellaProgramma), copia);
            if (errore.isEmpty()) {
                fase(QStringLiteral("Eliminazione dei formati non necessari in corso..."));
                errore = Filtra(copia, daEliminare, tmp, fase);
            }
            // Until this point an existing result has not been changed, so a failure in copying,
            // deleting or compacting leaves it as it was.
            if (errore.isEmpty())
                errore = destinazione->SostituisciCon(tmp);
        }
    }
    EliminaDatabase(copia);
    if (!errore.isEmpty()) {
        EliminaDatabase(tmp);
        // Removes the result only if this call created it as an empty placeholder; one that was
        // there before stays.
        if (segnaposto)
            QFile::remove(risultato);
        Segnala(QStringLiteral("Estrai"), errore);
    }
    return errore;
}

} // namespace EstrazioneFormati
