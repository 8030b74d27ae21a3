/*
 * Builds the SQLite statements for a document history database out of constant field tables, and
 * runs them. The shared head and each table's own fields are joined at compile time, and
 * CreaTabella turns the result into one column definition per field. CreaSchema hands its
 * statements to InTransazione, which adds the version label and commits, or rolls back on error.
 * Errors travel back as QSqlError values, where an invalid one means success.
 */
#include "console/enginelink/SchemaArchivio.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace SchemaArchivio {

namespace {

using enum TipoCampo;

// The head that both tables share, then each table's own fields.
constexpr Campo kTesta[] = {
    {"VersioneDocumento", Testo, 11},     {"IDDocumento", Chiave, 10},        {"StatoDocumento", Byte, 0},
    {"DataDocumento", Data, 0},           {"DescrizioneDocumento", Testo, 100}, {"DestinazioneDocumento", Byte, 0},
    {"UtenteDocumento", Testo, 50},       {"OraDocumentoInserito", Data, 0},  {"OraDocumentoInCoda", Data, 0},
    {"OraDocumentoInUscita", Data, 0},    {"OraDocumentoInConferma", Data, 0}, {"OraDocumentoElaborato", Data, 0},
    {"ErroreDocumento", Testo, 100},
};

constexpr Campo kCodaEmail[] = {
    {"From", Memo, 0},                    {"FromAddr", Memo, 0},              {"SendTo", Memo, 0},
    {"SendToAddr", Memo, 0},              {"SendToCC", Memo, 0},              {"SendToCCAddr", Memo, 0},
    {"SendToBCC", Memo, 0},               {"SendToBCCAddr", Memo, 0},         {"Subject", Testo, 255},
    {"MailServer", Testo, 255},           {"OraInizioTrasmissione", Data, 0}, {"OraFineTrasmissione", Data, 0},
    {"FileLog", File, 0},                 {"FileRapportoTrasmissione", File, 0},
};

constexpr Campo kCodaFax[] = {
    {"PrefissoInternazionaleFax", Testo, 10}, {"PrefissoLocaleFax", Testo, 10}, {"NumeroFax", Testo, 10},
    {"IDFaxInternet", Testo, 50},         {"NomeDestinatarioFax", Testo, 100}, {"SocietaDestinatarioFax", Testo, 100},
    {"OggettoFax", Testo, 255},           {"MittenteFax", Testo, 100},        {"OraInizioTrasmissioneFax", Data, 0},
    {"OraFineTrasmissioneFax", Data, 0},  {"FileLog", File, 0},               {"FileRapportoTrasmissione", File, 0},
};

// T and C are deduced from the arrays, so a field added to either grows the result by itself: 13
// head fields and 14 email fields give 27. The order is kept and becomes the column order of the
// table.
template <std::size_t T, std::size_t C>
constexpr std::array<Campo, T + C> Unisci(const Campo (&testa)[T], const Campo (&coda)[C])
{
    std::array<Campo, T + C> campi{};
    std::copy(std::begin(testa), std::end(testa), campi.begin());
    std::copy(std::begin(coda), std::end(coda), campi.begin() + T);
    return campi;
}

constexpr auto kCampiEmail = Unisci(kTesta, kCodaEmail);
constexpr auto kCampiFax = Unisci(kTesta, kCodaFax);

QString CreaTabella(const QString& tabella, std::span<const Campo> campi)
{
    QStringList colonne;
    for (const Campo& campo : campi)
        colonne << DefinizioneColonna(campo);
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(Nome(tabella), colonne.join(QStringLiteral(",\n    ")));
}

QString Vista(const QString& vista, const QString& tabella)
{
    return QStringLiteral("CREATE VIEW %1 AS SELECT %2.* FROM %2 ORDER BY IDDocumento").arg(Nome(vista), Nome(tabella));
}

} // namespace

// The span views constant data with static storage, so it stays valid for the whole run, as do the
// pointers that CercaCampo returns from it.
std::span<const Campo> CampiEmail()
{
    return kCampiEmail;
}

std::span<const Campo> CampiFax()
{
    return kCampiFax;
}

const Campo* CercaCampo(std::span<const Campo> campi, const QString& nome)
{
    for (const Campo& campo : campi)
        if (nome.compare(QLatin1String(campo.nome), Qt::CaseInsensitive) == 0)
            return &campo;
    return nullptr;
}

// Quoting is what lets a column be called From, which is an SQL keyword. An inner quote is
// doubled, so a"b becomes "a""b".
QString Nome(const QString& nome)
{
    QString quotato = nome;
    quotato.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quotato + QLatin1Char('"');
}

QString DefinizioneColonna(const Campo& campo)
{
    const QString nome = Nome(QLatin1String(campo.nome));
    switch (campo.tipo) {
    case Testo:
        // The first arg fills both %1 places and the second fills %2, so NumeroFax gets CHECK
        // (length("NumeroFax") <= 10). SQLite does not enforce a declared text length, hence the
        // explicit check.
        return QStringLiteral("%1 TEXT DEFAULT '' CHECK (length(%1) <= %2)").arg(nome).arg(campo.dimensione);
    // NOT NULL is needed beside the check: SQLite lets NULL into a primary key that is not
    // INTEGER, and a CHECK whose result is NULL passes.
    case Chiave:
        // Compared byte for byte, as the engine compares ids; kept whole, however long.
        return QStringLiteral("%1 TEXT NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY CHECK (%1 <> '')").arg(nome);
    case Memo:
        return QStringLiteral("%1 TEXT DEFAULT ''").arg(nome);
    case Byte:
        // Text that is no number stays text in an INTEGER column, and SQLite orders text after all
        // numbers, so 'x' fails the range just as 256 does.
        return QStringLiteral("%1 INTEGER DEFAULT 0 CHECK (%1 BETWEEN 0 AND 255)").arg(nome);
    case Data:
        return QStringLiteral("%1 DATETIME DEFAULT (datetime('now', 'localtime'))").arg(nome);
    case File:
        return QStringLiteral("%1 BLOB").arg(nome);
    }
    return nome;
}

QString VistaFax()
{
    return Vista(QStringLiteral("QryDocumentiFax"), QStringLiteral("DocumentiFax"));
}

QStringList TabellaEmail()
{
    return {CreaTabella(QStringLiteral("DocumentiEmail"), CampiEmail()),
            Vista(QStringLiteral("QryDocumentiEmail"), QStringLiteral("DocumentiEmail"))};
}

QSqlError CreaSchema(QSqlDatabase& database)
{
    // Proprieta must be made by these statements, because InTransazione writes the label into it
    // as soon as they have run.
    return InTransazione(database, [&] {
        const QStringList email = TabellaEmail();
        return Esegui(database, {email[0], CreaTabella(QStringLiteral("DocumentiFax"), CampiFax()), email[1], VistaFax(),
                                 QStringLiteral("CREATE TABLE Proprieta (Nome TEXT PRIMARY KEY, Valore TEXT)")});
    });
}

QSqlError ScriviVersione(QSqlDatabase& database, const QString& versione)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE Proprieta SET Valore = ? WHERE Nome = 'Versione'"));
    query.addBindValue(versione);
    if (!query.exec())
        return query.lastError();
    // In a new database the UPDATE matches no row, so the INSERT below follows; later calls change
    // the existing row and stop here.
    if (query.numRowsAffected() > 0)
        return QSqlError();
    query.prepare(QStringLiteral("INSERT INTO Proprieta (Nome, Valore) VALUES ('Versione', ?)"));
    query.addBindValue(versione);
    return query.exec() ? QSqlError() : query.lastError();
}

QSqlError Esegui(QSqlDatabase& database, const QStringList& istruzioni)
{
    QSqlQuery query(database);
    for (const QString& istruzione : istruzioni)
        if (!query.exec(istruzione))
            return query.lastError();
    return QSqlError();
}

QSqlError InTransazione(QSqlDatabase& database, const std::function<QSqlError()>& passi)
{
    // IMMEDIATE takes the write lock at once, so a locked database fails here, before passi runs
    // and with nothing to roll back. passi must not begin a transaction of its own, since SQLite
    // does not nest them.
    QSqlError errore = Esegui(database, {QStringLiteral("BEGIN IMMEDIATE")});
    if (errore.isValid())
        return errore;
    errore = passi();
    if (!errore.isValid())
        errore = ScriviVersione(database, kVersione);
    if (!errore.isValid())
        errore = Esegui(database, {QStringLiteral("COMMIT")});
    // This also covers a failed COMMIT, which can leave the transaction open. The result of the
    // ROLLBACK is dropped so that the caller gets the error that caused it.
    if (errore.isValid())
        Esegui(database, {QStringLiteral("ROLLBACK")});
    return errore;
}

} // namespace SchemaArchivio
