/*
 * Manages one SQLite database file, named by a folder and a file name that are set separately,
 * folder first. Each operation opens the file for itself through ApriDatabase and closes it when
 * the returned object goes out of scope, so no connection is held between calls. Repair and
 * compaction open it exclusively, build a new copy beside it and then swap the copy in. Failures
 * are either logged through Segnala or raised through GeneraErrore, and some do both; callers have
 * to handle raised errors as well as results of false, null or empty.
 */
#include "components/jet/CJet351.h"

#include "common/Cp1252.h"
#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/jet/RecuperoDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Source name carried by the raised errors; log entries use CJet351 instead.
const QString kSorgente = QStringLiteral("ClsJet351");
const QString kProprietaVersione = QStringLiteral("Versione");
const QString kErroreFile = QStringLiteral("Errore di accesso al percorso/file");

void Segnala(const QString& routine, const QString& descrizione)
{
    ErrorReport::Segnala(QStringLiteral("CJet351"), routine, descrizione);
}

// A database error as a numbered error: SQLite's result code and its text.
[[noreturn]] void GeneraErroreSql(const QSqlError& errore)
{
    bool numerico = false;
    // A code such as "11" becomes error 11; an empty or non-numeric one becomes 1.
    const long numero = errore.nativeErrorCode().toLong(&numerico);
    const QString descrizione = errore.databaseText().isEmpty() ? errore.text() : errore.databaseText();
    GeneraErrore(numerico ? numero : 1, kSorgente, descrizione);
}

} // namespace

CJet351::CJet351(QObject* parent) : QObject(parent)
{
}

QString CJet351::Versione() const
{
    return Versione::Testo();
}

// Removes one trailing separator, so "/dati/" is stored as "/dati". If the folder doesn't exist,
// error 76 is raised and the previous path stays.
void CJet351::setPercorsoDatabase(const QString& Nuovo_PercorsoDatabase)
{
    QString percorso = Nuovo_PercorsoDatabase;
    if (percorso.endsWith(QLatin1Char('/')) || percorso.endsWith(QLatin1Char('\\')))
        percorso.chop(1);
    if (percorso.isEmpty() || !QFileInfo(percorso).isDir())
        GeneraErrore(76, kSorgente, QStringLiteral("Impossibile trovare il percorso"));
    m_percorsoDatabase = percorso;
}

// Needs a valid folder first. The extension is compared without regard to case and added only if
// absent: "archivio" becomes "archivio.mdb", while "DATI.MDB" stays as it is.
void CJet351::setNomeDatabase(const QString& Nuovo_NomeDatabase)
{
    if (m_percorsoDatabase.isEmpty() || !QFileInfo(m_percorsoDatabase).isDir())
        GeneraErrore(76, kSorgente, QStringLiteral("Impossibile trovare il percorso"));
    if (Nuovo_NomeDatabase.isEmpty())
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile trovare il file"));
    QString nome = Nuovo_NomeDatabase;
    if (nome.right(4).toUpper() != QLatin1String(".MDB"))
        nome += QStringLiteral(".mdb");
    m_nomeDatabase = nome;
}

QString CJet351::FileDatabase() const
{
    if (m_percorsoDatabase.isEmpty() || m_nomeDatabase.isEmpty())
        return QString();
    return m_percorsoDatabase + QLatin1Char('/') + m_nomeDatabase;
}

// Gives, for example, "/dati/~archivio.mdb". Being in the same folder as the database, the copy
// can take its place by a rename. Path and name must both be set, which the callers check through
// FileDatabase.
QString CJet351::FileTemporaneo() const
{
    return m_percorsoDatabase + QStringLiteral("/~") + m_nomeDatabase;
}

std::unique_ptr<DatabaseAperto> CJet351::ApriDatabase(bool Esclusivo)
{
    // Set beforehand, so that a missing path or name is recorded as a missing file; otherwise Apri
    // receives the variable to report its own outcome.
    m_ultimaApertura = EsitoApertura::FileMancante;
    const QString file = FileDatabase();
    if (file.isEmpty())
        return nullptr;
    return DatabaseAperto::Apri(file, Esclusivo, &m_ultimaApertura);
}

std::unique_ptr<DatabaseAperto> CJet351::NuovoDatabase()
{
    const QString file = FileDatabase();
    if (file.isEmpty())
        return nullptr;
    return DatabaseAperto::Crea(file);
}

// An empty result covers several cases alike: the database can't be opened, the table is missing,
// or it holds no version.
QString CJet351::VersioneDatabase()
{
    const auto aperto = ApriDatabase(false);
    if (!aperto)
        return QString();
    QSqlQuery query(aperto->Database());
    query.prepare(QStringLiteral("SELECT Valore FROM Proprieta WHERE Nome = ?"));
    query.addBindValue(kProprietaVersione);
    if (!query.exec() || !query.next())
        return QString();
    return query.value(0).toString();
}

// Does nothing if the database can't be opened. A failed update of an existing version is only
// logged, whereas a failure to create the table or the row is raised.
void CJet351::setVersioneDatabase(const QString& Nuova_Versione)
{
    const auto aperto = ApriDatabase(false);
    if (!aperto)
        return;
    QSqlDatabase database = aperto->Database();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Valore FROM Proprieta WHERE Nome = ?"));
    query.addBindValue(kProprietaVersione);
    // A query that fails because the table is missing and one that finds no row both go on to the
    // creation below.
    if (query.exec() && query.next()) {
        query.finish();
        query.prepare(QStringLiteral("UPDATE Proprieta SET Valore = ? WHERE Nome = ?"));
        query.addBindValue(Nuova_Versione);
        query.addBindValue(kProprietaVersione);
        if (!query.exec())
            Segnala(QStringLiteral("VersioneDatabase"), query.lastError().text());
        return;
    }
    query.finish();
    // No property yet: the table may be missing as well.
    database.transaction();
    // Table and row are created in one transaction, so a failed insert doesn't leave a new empty
    // table behind.
    const bool creata =
        query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Proprieta (Nome TEXT PRIMARY KEY, Valore TEXT)"))
        && query.prepare(QStringLiteral("INSERT INTO Proprieta (Nome, Valore) VALUES (?, ?)"));
    if (creata) {
        query.addBindValue(kProprietaVersione);
        query.addBindValue(Nuova_Versione);
    }
    if (!creata || !query.exec()) {
        // Copied before the rollback, so that the error raised is the one that caused it.
        const QSqlError errore = query.lastError();
        database.rollback();
        GeneraErroreSql(errore);
    }
    if (!database.commit())
        GeneraErroreSql(database.lastError());
}

// The work is left to whoever handles the signal. The flag is returned as it stands when emit
// comes back, so a handler has to run synchronously to count; with none connected the result is
// false.
bool CJet351::CreaDatabase()
{
    bool CreazioneRiuscita = false;
    emit CodiceCreaDatabase(CreazioneRiuscita);
    return CreazioneRiuscita;
}

bool CJet351::AggiornaDatabase()
{
    bool AggiornamentoRiuscito = false;
    // VersioneDatabase has opened and closed its own connection before the signal goes out, so the
    // handlers don't find one held here.
    emit CodiceAggiornaDatabase(VersioneDatabase(), AggiornamentoRiuscito);
    return AggiornamentoRiuscito;
}

// True means that the name is free, including when there was nothing to delete. A failure is
// logged here, so callers needn't log it again.
bool CJet351::RimuoviTemporaneo(const QString& temporaneo) const
{
    const QFileInfo info(temporaneo);
    // exists follows links and is false for a dangling one, so the link itself is checked too.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (QFile::remove(temporaneo))
        return true;
    Segnala(QStringLiteral("RimuoviTemporaneo"), QStringLiteral("Impossibile eliminare %1").arg(temporaneo));
    return false;
}

// An intact database is left untouched and gives true. A damaged one is salvaged into a temporary
// copy that replaces it. Failures give false and aren't raised here, unlike in CompattaDatabase.
bool CJet351::RiparaDatabase()
{
    if (FileDatabase().isEmpty())
        return false;
    const auto aperto = ApriDatabase(true);
    if (!aperto)
        return false;
    const QString integrita = aperto->ControllaIntegrita(false);
    if (integrita == QLatin1String("ok"))
        return true;
    Segnala(QStringLiteral("RiparaDatabase"), QStringLiteral("%1 danneggiato: %2").arg(FileDatabase(), integrita));
    // The recovery copy is built beside the file and renamed into place only when it is whole.
    const QString temporaneo = FileTemporaneo();
    if (!RimuoviTemporaneo(temporaneo))
        return false;
    QString errore;
    {
        // The inner scope destroys the recovery object before the files are swapped.
        RecuperoDatabase recupero(aperto->Database(), temporaneo);
        if (!recupero.Esegui())
            errore = recupero.Errore();
        // Losses are logged even when the recovery succeeds, and they don't make the repair fail
        // by themselves.
        for (const QString& perdita : recupero.Perdite())
            Segnala(QStringLiteral("RiparaDatabase"), perdita);
    }
    // The swap is tried only if the recovery reported no error. From here on an empty text means
    // success.
    if (errore.isEmpty())
        errore = aperto->SostituisciCon(temporaneo);
    if (!errore.isEmpty()) {
        Segnala(QStringLiteral("RiparaDatabase"), errore);
        RimuoviTemporaneo(temporaneo);
        return false;
    }
    return true;
}

// Gives false when there is no file name or the exclusive opening fails; later failures are
// raised. The original stays in place until the compacted copy is complete.
bool CJet351::CompattaDatabase()
{
    if (FileDatabase().isEmpty())
        return false;
    const QString temporaneo = FileTemporaneo();
    const auto aperto = ApriDatabase(true);
    if (!aperto)
        return false;
    // VACUUM INTO refuses a target that already has content, so a leftover from an earlier run has
    // to go first.
    if (!RimuoviTemporaneo(temporaneo))
        GeneraErrore(75, kSorgente, kErroreFile);
    {
        QSqlQuery query(aperto->Database());
        query.prepare(QStringLiteral("VACUUM INTO ?"));
        query.addBindValue(temporaneo);
        if (!query.exec()) {
            const QSqlError errore = query.lastError();
            // Releases the statement before its output file is deleted. The error was copied above
            // because this assignment discards it.
            query = QSqlQuery();
            RimuoviTemporaneo(temporaneo);
            GeneraErroreSql(errore);
        }
    }
    const QString errore = aperto->SostituisciCon(temporaneo);
    if (!errore.isEmpty()) {
        Segnala(QStringLiteral("CompattaDatabase"), errore);
        RimuoviTemporaneo(temporaneo);
        GeneraErrore(75, kSorgente, errore);
    }
    return true;
}

// A path that isn't an existing file leaves the field as it was, without an error. A file that
// can't be opened or read is logged and raised as error 75.
void CJet351::CaricaFileInDatabase(QSqlField& objField, const QString& FileSorgente)
{
    if (!QFileInfo(FileSorgente).isFile())
        return;
    QFile sorgente(FileSorgente);
    if (!sorgente.open(QIODevice::ReadOnly)) {
        Segnala(QStringLiteral("CaricaFileInDatabase"), QStringLiteral("%1: %2").arg(FileSorgente, sorgente.errorString()));
        GeneraErrore(75, kSorgente, kErroreFile);
    }
    const QByteArray contenuto = sorgente.readAll();
    // readAll gives no sign of failure by itself, so without this check a partly read file would
    // be stored as if whole.
    if (sorgente.error() != QFileDevice::NoError) {
        Segnala(QStringLiteral("CaricaFileInDatabase"), QStringLiteral("%1: %2").arg(FileSorgente, sorgente.errorString()));
        GeneraErrore(75, kSorgente, kErroreFile);
    }
    // A binary field takes the bytes; any other takes the text, one character per byte.
    if (objField.metaType().id() == QMetaType::QByteArray)
        objField.setValue(contenuto);
    else
        objField.setValue(Cp1252::decode(contenuto));
}

// The reverse of CaricaFileInDatabase: binary values are written as they are, and other values are
// turned back from text into Windows-1252 bytes.
void CJet351::SalvaFileDaDatabase(const QSqlField& objField, const QString& FileDestinazione)
{
    const QVariant valore = objField.value();
    const QByteArray contenuto = valore.typeId() == QMetaType::QByteArray ? valore.toByteArray()
                                                                         : Cp1252::encode(valore.toString());
    // Written whole under a temporary name: an older, longer file keeps no tail. The database keeps the original,
    // so the copy takes no flush to disk.
    if (!Percorsi::ScriviDerivato(FileDestinazione, contenuto)) {
        Segnala(QStringLiteral("SalvaFileDaDatabase"), QStringLiteral("Impossibile scrivere %1").arg(FileDestinazione));
        GeneraErrore(75, kSorgente, kErroreFile);
    }
}
