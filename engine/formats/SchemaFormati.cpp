/*
 * Builds the SQLite schema from field lists kept in code. CampiFormato lists the fields of a
 * format table, Colonna turns each one into a column definition, and Istruzioni puts the tables,
 * first rows and views in the order they run. Crea executes that list in a transaction, while
 * CreaDatabaseFormati calls it on a temporary file that gets the final name only when all has
 * worked. Campi reads the same lists, so the names it returns and the columns of the tables stay
 * in step.
 */
#include "engine/formats/SchemaFormati.h"

#include "common/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Intero, Lungo and SiNo all become INTEGER columns and differ only in their CHECK; Data is kept
// as TEXT with no check on its form.
enum class Tipo { Testo, Intero, Lungo, Singolo, SiNo, Binario, Data };

// The lists below fill these members by position, so a new member belongs at the end, with a
// default, or every list must be changed.
struct Campo {
    QString nome;
    Tipo tipo;
    int lunghezza = 0;              // text only
    bool richiesto = false;
    bool vuotoAmmesso = true;       // text only: the empty text is a value
    // Goes into the SQL as it stands, so a text default carries its own single quotes. The Campo
    // does not own the characters: they must outlive it.
    const char* predefinito = nullptr;
    const char* regola = nullptr;   // the values allowed, as an SQL list
    bool chiave = false;            // part of the key: compared regardless of case
};

// Each pair is a column name and its default marker. Every marker has seven characters, which is
// exactly the limit TabellaComandi sets for these columns.
const char* const comandi[][2] = {
    {"CodiceAttivazioneDodicesimi", "[%$DO1]"},     {"CodiceDisattivazioneDodicesimi", "[%$DO0]"},
    {"CodiceAttivazioneCompresso", "[%$CM1]"},      {"CodiceDisattivazioneCompresso", "[%$CM0]"},
    {"CodiceAttivazioneGrassetto", "[%$GR1]"},      {"CodiceDisattivazioneGrassetto", "[%$GR0]"},
    {"CodiceAttivazioneItalico", "[%$IT1]"},        {"CodiceDisattivazioneItalico", "[%$IT0]"},
    {"CodiceAttivazioneSottolineato", "[%$ST1]"},   {"CodiceDisattivazioneSottolineato", "[%$ST0]"},
    {"CodiceAttivazioneBarrato", "[%$BR1]"},        {"CodiceDisattivazioneBarrato", "[%$BR0]"},
    {"CodiceAttivazioneDoppiaAltezza", "[%$DA1]"},  {"CodiceDisattivazioneDoppiaAltezza", "[%$DA0]"},
};

// Gives the seven font fields of one mode, for example "DecimiNomeCarattere" for "Decimi". The
// joined strings are the real column names, so changing a part here changes the schema for all
// four modes.
QList<Campo> CampiCarattere(const char* modo)
{
    const auto nome = [modo](const char* parte) { return QLatin1String(modo) + QLatin1String(parte); };
    return {
        {nome("NomeCarattere"), Tipo::Testo, 50, false, true, "'Times New Roman'"},
        {nome("DimesioneCarattere"), Tipo::Singolo, 0, false, true, "8"},
        {nome("Grassetto"), Tipo::SiNo},
        {nome("Italico"), Tipo::SiNo},
        {nome("Sottolineato"), Tipo::SiNo},
        {nome("Barrato"), Tipo::SiNo},
        {nome("IngnoraComandiGrassetto"), Tipo::SiNo},
    };
}

// The order here is the column order of the table. The front table has 7 fields, RetroFormato, 4
// modes of 7 fields and 25 more: 7 + 1 + 28 + 25 = 61. With retro set, RetroFormato is left out
// and 60 remain.
QList<Campo> CampiFormato(bool retro)
{
    QList<Campo> campi = {
        {"IDFormato", Tipo::Testo, 2, true, false, nullptr, nullptr, true},
        {"SiglaCliente", Tipo::Testo, 3, true, false, nullptr, nullptr, true},
        {"CodiceDitta", Tipo::Testo, 3, true, false, nullptr, nullptr, true},
        {"CodiceSuddivisione", Tipo::Testo, 2, true, true, "''", nullptr, true},
        {"Lingua", Tipo::Testo, 2, true, false, "'IT'", "'IT', 'FR', 'IN', 'TE'", true},
        {"TipoDocumento", Tipo::Intero, 0, true, true, "1", nullptr, true},
        {"DescrizioneFormato", Tipo::Testo, 255, false, true, "''"},
    };
    if (!retro)
        campi.append({"RetroFormato", Tipo::Testo, 20, false, true, "''"});
    for (const char* modo : {"Decimi", "Dodicesimi", "Compresso", "DoppiaAltezza"})
        campi += CampiCarattere(modo);
    campi += QList<Campo>{
        {"AltezzaCarattere", Tipo::Lungo, 0, false, true, "255"},
        {"RigheModulo", Tipo::Lungo, 0, false, true, "0"},
        {"LarghezzaDecimi", Tipo::Lungo, 0, false, true, "187"},
        {"LarghezzaDodicesimi", Tipo::Lungo, 0, false, true, "155"},
        {"LarghezzaCompresso", Tipo::Lungo, 0, false, true, "109"},
        {"LarghezzaDoppiaAltezza", Tipo::Lungo, 0, false, true, "187"},
        {"MargineSinistro", Tipo::Lungo, 0, false, true, "120"},
        {"MargineSuperiore", Tipo::Lungo, 0, false, true, "120"},
        {"Immagine", Tipo::Binario},
        {"LarghezzaImmagine", Tipo::Lungo, 0, false, true, "0"},
        {"AltezzaImmagine", Tipo::Lungo, 0, false, true, "0"},
        {"OrientamentoImmagine", Tipo::Testo, 11, true, false, "'Verticale'", "'Orizzontale', 'Verticale'"},
        {"DimensionePaginaImmagine", Tipo::Intero, 0, false, true, "0"},
        {"TipoElaborazioneTesto", Tipo::Intero, 0, false, true, "0", "0, 1, 2, 3"},
        {"ContatorePaginaAbilitato", Tipo::SiNo},
        {"ContatorePaginaTesto", Tipo::Testo, 50, false, true, "'Pagina %p di %pt'"},
        {"ContatorePaginaMargineSinistro", Tipo::Lungo, 0, false, true, "0"},
        {"ContatorePaginaMargineSuperiore", Tipo::Lungo, 0, false, true, "0"},
        {"ContatorePaginaNomeCarattere", Tipo::Testo, 50, false, true, "'Times New Roman'"},
        {"ContatorePaginaDimensioneCarattere", Tipo::Singolo, 0, false, true, "8"},
        {"ContatorePaginaGrassetto", Tipo::SiNo},
        {"ContatorePaginaItalico", Tipo::SiNo},
        {"ContatorePaginaSottolineato", Tipo::SiNo},
        {"ContatorePaginaBarrato", Tipo::SiNo},
        {"DataUltimaModifica", Tipo::Data},
    };
    return campi;
}

// The Lingua field, for example, becomes "Lingua" TEXT NOT NULL DEFAULT 'IT' COLLATE NOCASE,
// followed by three CHECKs: length at most 2, not empty, and one of the four values of its rule.
QString Colonna(const Campo& c)
{
    const QString nome = QLatin1Char('"') + c.nome + QLatin1Char('"');
    QString sql = nome;
    switch (c.tipo) {
    case Tipo::Testo:
        sql += QStringLiteral(" TEXT");
        break;
    case Tipo::Intero:
    case Tipo::Lungo:
    case Tipo::SiNo:
        sql += QStringLiteral(" INTEGER");
        break;
    case Tipo::Singolo:
        sql += QStringLiteral(" REAL");
        break;
    case Tipo::Binario:
        sql += QStringLiteral(" BLOB");
        break;
    case Tipo::Data:
        sql += QStringLiteral(" TEXT");
        break;
    }
    // A Yes/No field is never null: Jet keeps it False.
    const bool richiesto = c.richiesto || c.tipo == Tipo::SiNo;
    if (richiesto)
        sql += QStringLiteral(" NOT NULL");
    if (c.predefinito)
        sql += QStringLiteral(" DEFAULT ") + QLatin1String(c.predefinito);
    else if (c.tipo == Tipo::SiNo)
        sql += QStringLiteral(" DEFAULT 0");
    // The collation belongs to the column, so the primary key and the CHECKs use it too: 'it'
    // passes the rule on Lingua just as 'IT' does, and the two are equal as keys.
    if (c.chiave)
        sql += QStringLiteral(" COLLATE NOCASE");
    switch (c.tipo) {
    case Tipo::Testo:
        // In SQLite a CHECK that yields NULL passes, so these checks let NULL into an optional
        // field; only NOT NULL keeps it out.
        sql += QStringLiteral(" CHECK (length(%1) <= %2)").arg(nome).arg(c.lunghezza);
        if (!c.vuotoAmmesso)
            sql += QStringLiteral(" CHECK (%1 <> '')").arg(nome);
        break;
    case Tipo::Intero:
        // SQLite integers hold up to 64 bits whatever the column, so the 16-bit range here and the
        // 32-bit one below exist only through these checks.
        sql += QStringLiteral(" CHECK (%1 BETWEEN -32768 AND 32767)").arg(nome);
        break;
    case Tipo::Lungo:
        sql += QStringLiteral(" CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(nome);
        break;
    case Tipo::SiNo:
        sql += QStringLiteral(" CHECK (%1 IN (0, -1))").arg(nome);
        break;
    case Tipo::Singolo:
        // A REAL column turns numeric text into a number but would store other text unchanged.
        // Looking at the stored type refuses such text, and 'null' is listed so that the field
        // stays optional.
        sql += QStringLiteral(" CHECK (typeof(%1) IN ('real', 'integer', 'null'))").arg(nome);
        break;
    case Tipo::Binario:
    case Tipo::Data:
        break;
    }
    // Both strings are given to a single arg call, which replaces them in one pass, so nothing
    // inside the rule can be taken for a place marker.
    if (c.regola)
        sql += QStringLiteral(" CHECK (%1 IN (%2))").arg(nome, QLatin1String(c.regola));
    return sql;
}

QString TabellaFormati(const QString& tabella, bool retro)
{
    QStringList colonne;
    for (const Campo& c : CampiFormato(retro))
        colonne << Colonna(c);
    // SQLite accepts NULL in the columns of a key like this one, so the key alone does not make
    // its parts compulsory; that comes from richiesto being set on all six fields.
    colonne << QStringLiteral("PRIMARY KEY (IDFormato, SiglaCliente, CodiceDitta, CodiceSuddivisione, Lingua, "
                              "TipoDocumento)");
    return QStringLiteral("CREATE TABLE ") + tabella + QStringLiteral(" (") + colonne.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

QString TabellaComandi()
{
    QStringList colonne;
    for (const auto& comando : comandi) {
        // Campo keeps only a pointer, so the quoted marker must live in this local until Colonna
        // has copied it into the SQL.
        const QByteArray predefinito = QByteArray("'") + comando[1] + "'";
        colonne << Colonna({QLatin1String(comando[0]), Tipo::Testo, 7, false, true, predefinito.constData()});
    }
    return QStringLiteral("CREATE TABLE ComandiCaratteri (") + colonne.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QStringList Istruzioni()
{
    // A row can go in only after its table exists. INSERT with DEFAULT VALUES makes the single row
    // of ComandiCaratteri out of the column defaults, so the markers are written just once, in
    // comandi.
    return {
        QStringLiteral("CREATE TABLE Proprieta (Nome TEXT PRIMARY KEY, Valore TEXT)"),
        QStringLiteral("INSERT INTO Proprieta (Nome, Valore) VALUES ('Versione', '1.0.0')"),
        TabellaComandi(),
        QStringLiteral("INSERT INTO ComandiCaratteri DEFAULT VALUES"),
        TabellaFormati(QStringLiteral("Formati"), false),
        TabellaFormati(QStringLiteral("FormatiRetro"), true),
        QStringLiteral("CREATE VIEW QryFormato AS SELECT Formati.* FROM Formati "
                       "ORDER BY Formati.SiglaCliente, Formati.IDFormato"),
        QStringLiteral("CREATE VIEW QryFormatoRetro AS SELECT FormatiRetro.* FROM FormatiRetro "
                       "ORDER BY FormatiRetro.SiglaCliente, FormatiRetro.IDFormato"),
        QStringLiteral("CREATE VIEW QrySiglaCliente AS SELECT DISTINCT SiglaCliente FROM Formati ORDER BY SiglaCliente"),
        QStringLiteral("CREATE VIEW QrySiglaClienteRetro AS SELECT DISTINCT SiglaCliente FROM FormatiRetro "
                       "ORDER BY SiglaCliente"),
        QStringLiteral("CREATE VIEW QrySiglaClienteGlobale AS SELECT SiglaCliente FROM Formati "
                       "UNION SELECT SiglaCliente FROM FormatiRetro ORDER BY SiglaCliente"),
    };
}

} // namespace

QString SchemaFormati::Crea(const QSqlDatabase& database)
{
    // A QSqlDatabase is a handle, so this copy works on the caller's own connection; it is needed
    // because transaction, commit and rollback are not const.
    QSqlDatabase db = database;
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery query(db);
    for (const QString& istruzione : Istruzioni()) {
        if (!query.exec(istruzione)) {
            const QString errore = query.lastError().text();
            // SQLite undoes CREATE TABLE and CREATE VIEW as well, so a statement that fails
            // halfway leaves no part of the schema behind.
            db.rollback();
            return errore;
        }
    }
    if (!db.commit())
        return db.lastError().text();
    return QString();
}

bool SchemaFormati::CreaDatabaseFormati(const QString& strPercorsoDatabase)
{
    const QFileInfo info(strPercorsoDatabase);
    // exists() follows links and is false for one whose target is missing; isSymLink catches that
    // case, so such a link is refused too.
    if (info.exists() || info.isSymLink() || !QFileInfo(info.absolutePath()).isDir())
        return false;
    // For "/dati/Formati.mdb" this is "/dati/~Formati.mdb". Being in the same folder, it can be
    // renamed without copying between file systems.
    const QString temporaneo = info.absolutePath() + QStringLiteral("/~") + info.fileName();
    // A file left by an interrupted run could already hold the tables, and then CREATE TABLE would
    // fail.
    QFile::remove(temporaneo);
    // addDatabase replaces a connection that has the same name, so each call uses a name of its
    // own.
    const QString connessione = QStringLiteral("SchemaFormati-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString errore;
    {
        // This handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use; the enclosing block ends its life in time.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione);
        db.setDatabaseName(temporaneo);
        if (!db.open())
            errore = db.lastError().text();
        else
            errore = Crea(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connessione);
    // QFile::rename never replaces a file that appeared meanwhile.
    if (errore.isEmpty() && !QFile::rename(temporaneo, strPercorsoDatabase))
        errore = QStringLiteral("Impossibile rinominare '") + temporaneo + QStringLiteral("'");
    if (!errore.isEmpty()) {
        QFile::remove(temporaneo);
        ErrorReport::Segnala(QStringLiteral("SchemaFormati"), QStringLiteral("CreaDatabaseFormati"), errore);
        return false;
    }
    return true;
}

QStringList SchemaFormati::Campi(bool retro)
{
    QStringList nomi;
    for (const Campo& c : CampiFormato(retro))
        nomi << c.nome;
    return nomi;
}
