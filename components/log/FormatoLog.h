#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

// The lines of a log file: a header of one quoted field, then records of (type, "time", "text"), bytes in
// Windows-1252 ended by CR LF.
namespace FormatoLog {

// The text as a record may carry it: double quotes become apostrophes, and CR, LF and every other control
// character a blank, so that a text can neither end its field nor its line.
QString PulisciTesto(const QString& testo);

// The type as the windows show it: 1 to 3, and 4 for any other.
int TipoMostrato(int tipo);

// "dd/mm/yy hh:nn:ss"
QString OraRecord(const QDateTime& momento);
QString OraRecord(const QDate& giorno, const QTime& ora);

// "dd/mm/yyyy - name"
QString TestoIntestazione(const QDate& giorno, const QString& nomeApplicazione);

QByteArray RigaIntestazione(const QDate& giorno, const QString& nomeApplicazione);
// Appends the record's line to dati.
void AccodaRecord(QByteArray& dati, int tipo, const QString& ora, const QString& testo);

} // namespace FormatoLog
