/*
 * Checks the writer by reading its output back with LettoreRtf and comparing documents. The first
 * test starts from a sample file and compares the text and formats listed by descrizione; the
 * others build small documents for escaping and for empty paragraphs. As most checks go through
 * both writer and reader, a failure can come from either side.
 */
#include "platform/richtext/ScrittoreRtf.h"

#include "platform/richtext/LettoreRtf.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened marks the test as failed, but the function still returns, so the
// caller goes on with the bytes it got.
QByteArray modello()
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/richtext/caratteristiche.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The properties the RTF carries, one line per paragraph and run.
QStringList descrizione(const QTextDocument& documento)
{
    QStringList righe;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat p = b.blockFormat();
        QString tab;
        for (const QTextOption::Tab& t : p.tabPositions())
            tab += QStringLiteral("%1/%2 ").arg(t.position).arg(t.type);
        righe << QStringLiteral("P al=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 tab=%7")
                     .arg(int(p.alignment()))
                     .arg(p.leftMargin())
                     .arg(p.rightMargin())
                     .arg(p.textIndent())
                     .arg(p.topMargin())
                     .arg(p.bottomMargin())
                     .arg(tab);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            righe << QStringLiteral("  [%1] %2 %3 b=%4 i=%5 u=%6 c=%7")
                         .arg(it.fragment().text(), f.fontFamilies().toStringList().join(u','))
                         .arg(f.fontPointSize())
                         .arg(f.fontWeight())
                         .arg(f.fontItalic())
                         .arg(f.fontUnderline())
                         .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                      : f.foreground().color().name());
        }
    }
    return righe;
}

TEST(ScritturaRtf, GiroCompletoConservaTestoEFormati)
{
    QTextDocument letto;
    LettoreRtf::Leggi(modello(), letto);
    const QByteArray scritto = ScrittoreRtf::Scrivi(letto);
    QTextDocument riletto;
    // The writer's own output must be read with an empty result from Leggi; the sample's result is
    // not checked.
    EXPECT_TRUE(LettoreRtf::Leggi(scritto, riletto).isEmpty());
    // The comparison is between two documents that were both read from RTF, so what the reader
    // drops from the sample does not count as a difference.
    EXPECT_EQ(descrizione(riletto), descrizione(letto)) << scritto.toStdString();
    // A second round gives the same bytes.
    EXPECT_EQ(ScrittoreRtf::Scrivi(riletto), scritto);
}

TEST(ScritturaRtf, CaratteriSpecialiSonoTestoNonSintassi)
{
    // The text looks like RTF on purpose, then adds two Windows-1252 characters, a CJK character,
    // a surrogate pair, a no-break space and a tab, to reach different branches of the escaping.
    const QString testo = QStringLiteral("{\\b x} \\par è€") + QChar(0x4E2D) + QChar(0xD83D) + QChar(0xDE00)
                          + QChar(QChar::Nbsp) + QStringLiteral("\tfine");
    QTextDocument documento;
    QTextCursor(&documento).insertText(testo);
    const QByteArray rtf = ScrittoreRtf::Scrivi(documento);
    // Checks the bytes themselves: an error that writer and reader share would cancel out in the
    // round trip below.
    EXPECT_TRUE(rtf.contains("\\{\\\\b x\\} \\\\par \\'e8\\'80\\u20013?\\u-10179?\\u-8704?\\~\\tab fine"))
        << rtf.toStdString();
    QTextDocument riletto;
    LettoreRtf::Leggi(rtf, riletto);
    // toRawText is needed because toPlainText turns no-break spaces into ordinary ones.
    EXPECT_EQ(riletto.toRawText(), testo);
    // If the \b in the text had been taken for a control word, the first run would be bold.
    EXPECT_NE(riletto.firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(ScritturaRtf, ParagrafiVuotiRestano)
{
    QTextDocument documento;
    QTextCursor cursore(&documento);
    // Each line feed starts a new block, so the text makes four: "a", an empty one, "b" and an
    // empty last one.
    cursore.insertText(QStringLiteral("a\n\nb\n"));
    QTextDocument riletto;
    LettoreRtf::Leggi(ScrittoreRtf::Scrivi(documento), riletto);
    EXPECT_EQ(riletto.blockCount(), 4);
    EXPECT_EQ(riletto.toPlainText(), QStringLiteral("a\n\nb\n"));
}

} // namespace
