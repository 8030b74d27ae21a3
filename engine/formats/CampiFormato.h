#pragma once

#include <QSqlRecord>
#include <QString>

// The fields of a record of the formats database, converted as the format loader takes them. A missing field
// raises 3265, a null 94, a value that is not of the kind 13 and one out of range 6.
namespace CampiFormato {

QString Testo(const QSqlRecord& record, const QString& campo);
// Text, with "" for a null.
QString TestoONullo(const QSqlRecord& record, const QString& campo);
// Whole numbers rounded halves to even to their width.
qint16 Intero16(const QSqlRecord& record, const QString& campo);
qint32 Intero32(const QSqlRecord& record, const QString& campo);
double Numero(const QSqlRecord& record, const QString& campo);
bool SiNo(const QSqlRecord& record, const QString& campo);
// A number written as decimal text without blanks ("2" for 2 or 2.0).
QString NumeroComeTesto(const QSqlRecord& record, const QString& campo);

} // namespace CampiFormato
