#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The system's 8-bit code page (Windows-1252) with a table of our own. Every byte round-trips: the five bytes
// the code page leaves undefined map to U+0081, U+008D, U+008F, U+0090 and U+009D.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
QString decode(const char* data, qsizetype size);

// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
// The same, appended to bytes.
void append(QByteArray& bytes, const QString& text);

// True when every character of text has a byte in the code page.
bool encodable(const QString& text);

} // namespace Cp1252
