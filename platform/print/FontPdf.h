#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRawFont>
#include <QString>

// What a PDF needs of a TrueType font it embeds: the font file, its name and the text of its glyphs.
namespace FontPdf {

// The font file a PDF embeds for a TrueType font (FontFile2 of a CIDFontType2 with Identity CIDToGIDMap): the
// font's own tables with every glyph but those given (and the glyphs they are built from, and glyph 0) emptied, so
// that glyph ids stay the same. Empty when the font has no TrueType outlines (no 'glyf'/'loca') or its tables are
// malformed. Ids beyond the font's glyphs are ignored.
QByteArray SottoinsiemeTrueType(const QRawFont& font, const QList<quint32>& glifi);

// The PostScript name of the font (name table, name id 6, Windows Unicode or Mac Roman record), with anything
// outside the printable ASCII letters/digits/'-'/'_' dropped; when missing, the family name without blanks, then
// "-Bold"/"-Italic"/"-BoldItalic" after it as the style asks. Empty when the font has neither name.
QByteArray NomePostScript(const QRawFont& font);

// The content of a ToUnicode CMap stream for 2-byte glyph ids (Identity-H): each glyph id with the text it stands
// for (UTF-16BE in the bfchar entries, at most 100 entries per beginbfchar block, as the PDF reference asks).
// Glyph ids above 0xFFFF and empty texts are left out.
QByteArray ToUnicode(const QMap<quint32, QString>& testoDeiGlifi);

} // namespace FontPdf
