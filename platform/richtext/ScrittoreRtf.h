#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as the RTF that LettoreRtf reads back: the font and colour tables, then each
// paragraph (alignment, indents, spacing, tab stops) with its runs of text (font, size, bold, italic,
// underline, colour). Text is escaped: braces and backslashes stay text, characters of Windows-1252 become
// \'hh and any other \uN with a "?" for readers without Unicode.
namespace ScrittoreRtf {

QByteArray Scrivi(const QTextDocument& documento);

} // namespace ScrittoreRtf
