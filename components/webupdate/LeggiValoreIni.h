#pragma once

#include <QByteArray>
#include <QString>

// One value of an INI file, as Windows reads it for a buffer of 255 characters: section and key in any letter
// case and the first of each that matches; blanks and tabs around names and values dropped, then one pair of
// matching quotes (double or single) around the value; at most 254 characters, up to a NUL; bytes in
// Windows-1252. A missing file, section or key reads as the default.
QString LeggiValoreIni(const QString& file, const QString& sezione, const QString& chiave, const QString& predefinito);
// The same over the file's bytes already read.
QString LeggiValoreIniTesto(const QByteArray& testo, const QString& sezione, const QString& chiave,
                            const QString& predefinito);
