#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Brings a history database of an older layout to the current one: the table Documenti of versions "01.00.00",
// "01.01.00" and "01.02.00" becomes DocumentiFax with its rows, DocumentiEmail starts empty.
namespace MigrazioneArchivio {

// True for the labels of the layouts that the migration knows.
bool VersioneNota(const QString& versione);

// Every change and the label last, in one transaction on the given connection; rolled back on any error,
// which it returns (invalid on success). Fields that Documenti lacks are added, empty (NULL) in its rows;
// TipoDocumento, the index SecondaryKey and the view DocumentiFax go.
QSqlError Migra(QSqlDatabase& database);

} // namespace MigrazioneArchivio
