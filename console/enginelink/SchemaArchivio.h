#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

// The layout of the history database "Archivio Documenti.mdb", version "05.00.00": the tables DocumentiEmail and
// DocumentiFax keyed by IDDocumento, a view over each in id order, and the label in Proprieta.
namespace SchemaArchivio {

inline const QString kVersione = QStringLiteral("05.00.00");

// The kinds of field: a sized text, the key (text, required, not empty), an unsized text, a number from 0 to
// 255, a local date and time "yyyy-MM-dd hh:mm:ss" (now by default), the bytes of a file.
enum class TipoCampo { Testo, Chiave, Memo, Byte, Data, File };

struct Campo {
    const char* nome;
    TipoCampo tipo;
    int dimensione;   // characters, for Testo and Chiave
};

// The fields of each table in their order.
std::span<const Campo> CampiEmail();
std::span<const Campo> CampiFax();

// The field of that name (names compare regardless of case, as SQL names do); nullptr when there is none.
const Campo* CercaCampo(std::span<const Campo> campi, const QString& nome);

// A name quoted for SQL.
QString Nome(const QString& nome);

// The column definition of a field in a CREATE TABLE.
QString DefinizioneColonna(const Campo& campo);

// The statements that make DocumentiFax's view, and DocumentiEmail with its view.
QString VistaFax();
QStringList TabellaEmail();

// The whole schema of a new database, label last, in one transaction.
QSqlError CreaSchema(QSqlDatabase& database);

// Sets the label "Versione" in Proprieta (the row is added when missing), inside the caller's transaction.
QSqlError ScriviVersione(QSqlDatabase& database, const QString& versione);

// The statements in order, up to the first that fails: its error, invalid when all ran.
QSqlError Esegui(QSqlDatabase& database, const QStringList& istruzioni);

// passi and then the label kVersione in one transaction, rolled back on any error, which it returns.
QSqlError InTransazione(QSqlDatabase& database, const std::function<QSqlError()>& passi);

} // namespace SchemaArchivio
