#pragma once

#include <QByteArray>
#include <QStringList>

class QTextDocument;

// Reads the RTF of cover templates into a QTextDocument: font and colour tables, font, size, bold, italic,
// underline and colour of the text; paragraphs with alignment, indents, spacing and tab stops; \par \line \tab,
// \uN with \ucN and \'hh in Windows-1252. Destinations that hold no text (style sheet, pictures, fields'
// instructions, {\* ...} and the like) are skipped. Lengths are kept as pixels at 15 twips per pixel.
// Hostile input cannot make it crash or hang: nesting, tables, tab stops and values are capped.
namespace LettoreRtf {

constexpr int ProfonditaMassima = 200;      // groups deeper than this are skipped whole
constexpr int VociMassimeTabella = 4096;    // fonts, colours
constexpr int TabulazioniMassime = 64;      // per paragraph
constexpr int TwipsMassimi = 31680;         // 22 inches
constexpr int MezziPuntiMassimi = 3276;     // 1638 points
constexpr int CaratteriMassimi = 1'000'000; // characters of the document; the rest is left out
constexpr int ParagrafiMassimi = 100'000;
constexpr int FrammentiMassimi = 100'000;   // changes of character format

// True when the bytes start (after blanks) with "{\rtf".
bool ERtf(const QByteArray& dati);

// Replaces the document's content with the RTF's. Never fails: what cannot be read is left out, and the
// answer lists, in Italian, what was left out or cut (empty for a clean file).
QStringList Leggi(const QByteArray& rtf, QTextDocument& documento);

} // namespace LettoreRtf
