/*
 * Tests the reader in two ways. A sample file from the test data is read and checked for character
 * formats, paragraph formats and text, while short inputs built in place cover broken, oversized
 * and random RTF. The large table of extreme cases asks only that reading ends within the limits;
 * a smaller one also fixes the surviving text and whether a warning is given. One test stands
 * apart and checks the fonts of the machine instead of the reader.
 */
#include "platform/richtext/LettoreRtf.h"

#include <QFile>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

QByteArray modello()
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/richtext/caratteristiche.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Looks for a fragment whose whole text equals testo, so spaces count and text split by a format
// change is not found. The first match wins; with none the test is marked failed and an empty
// format is returned.
QTextCharFormat formatoDi(const QTextDocument& documento, const QString& testo)
{
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == testo)
                return it.fragment().charFormat();
    ADD_FAILURE() << "nessun frammento " << testo.toStdString();
    return {};
}

QString famiglia(const QTextCharFormat& f)
{
    // The reader sets at most one family, so the first is the one from the font table. An empty
    // string means that none was set.
    const QStringList famiglie = f.fontFamilies().toStringList();
    return famiglie.isEmpty() ? QString() : famiglie.first();
}

struct CasoCarattere {
    const char* testo;
    const char* famiglia;
    double punti;
    bool grassetto, corsivo, sottolineato;
    // 0 cannot be mistaken for black, because qRgb() sets the alpha to 255.
    QRgb colore;  // 0: automatic
};

TEST(LetturaRtf, CaratteriDelModelloHannoFontDimensioneStileEColore)
{
    QTextDocument documento;
    // The empty list matters as much as the formats: a sample within the limits must be read
    // without warnings.
    EXPECT_TRUE(LettoreRtf::Leggi(modello(), documento).isEmpty());
    const CasoCarattere casi[] = {
        {"Normale ", "Arial", 10, false, false, false, 0},
        {"grassetto", "Arial", 10, true, false, false, 0},
        {"corsivo", "Arial", 10, false, true, false, 0},
        {"sottolineato", "Arial", 10, false, false, true, 0},
        {"rosso", "Arial", 10, false, false, false, qRgb(255, 0, 0)},
        {"Centrato", "Courier New", 14, false, false, false, 0},
        {"Destra", "Times New Roman", 18, true, false, false, 0},
        {"Giustificato", "Times New Roman", 18, false, false, false, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const QTextCharFormat f = formatoDi(documento, QString::fromUtf8(c.testo));
        EXPECT_EQ(famiglia(f), QString::fromUtf8(c.famiglia));
        EXPECT_DOUBLE_EQ(f.fontPointSize(), c.punti);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.grassetto);
        EXPECT_EQ(f.fontItalic(), c.corsivo);
        EXPECT_EQ(f.fontUnderline(), c.sottolineato);
        // For the automatic colour the reader sets no foreground, which Qt reports as a brush
        // without style.
        if (c.colore == 0)
            EXPECT_EQ(f.foreground().style(), Qt::NoBrush);
        else
            EXPECT_EQ(f.foreground().color().rgb(), c.colore);
    }
}

TEST(LetturaRtf, ParagrafiDelModelloHannoAllineamentoRientriETabulazioni)
{
    QTextDocument documento;
    LettoreRtf::Leggi(modello(), documento);
    // An assertion that stops the test, since the checks below look blocks up by number.
    ASSERT_EQ(documento.blockCount(), 7);  // the closing \par adds no empty paragraph
    const auto blocco = [&](int n) { return documento.findBlockByNumber(n).blockFormat(); };
    EXPECT_EQ(blocco(0).alignment(), Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(blocco(0).bottomMargin(), 200 / 15.0);
    EXPECT_EQ(blocco(1).alignment(), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(blocco(1).bottomMargin(), 0);  // \pard resets
    EXPECT_EQ(blocco(2).alignment(), Qt::AlignRight);
    EXPECT_EQ(blocco(3).alignment(), Qt::AlignJustify);
    // Pixels at 15 twips each: 48 comes from 720 twips, 24 from 360, and the negative indent of
    // the first line from -360.
    EXPECT_DOUBLE_EQ(blocco(3).leftMargin(), 48);
    EXPECT_DOUBLE_EQ(blocco(3).rightMargin(), 24);
    EXPECT_DOUBLE_EQ(blocco(3).textIndent(), -24);
    EXPECT_DOUBLE_EQ(blocco(3).topMargin(), 8);
    const QList<QTextOption::Tab> tab = blocco(4).tabPositions();
    ASSERT_EQ(tab.size(), 3);
    // The positions go down, 288, 192, 96, because the reader keeps the stops in the order of the
    // file. The kinds show that each one applies to a single stop and then returns to left.
    EXPECT_EQ(tab[0], QTextOption::Tab(288, QTextOption::RightTab));
    EXPECT_EQ(tab[1], QTextOption::Tab(192, QTextOption::CenterTab));
    EXPECT_EQ(tab[2], QTextOption::Tab(96, QTextOption::LeftTab));
    // The stops of the paragraph before must not carry over to this one.
    EXPECT_TRUE(blocco(5).tabPositions().isEmpty());
}

TEST(LetturaRtf, TestoDelModelloSenzaGruppiNascostiConCaratteriSpeciali)
{
    QTextDocument documento;
    LettoreRtf::Leggi(modello(), documento);
    const QStringList attese = {
        QStringLiteral("Normale grassetto corsivo sottolineato rosso"),
        QStringLiteral("Centrato"),
        QStringLiteral("Destra"),
        QStringLiteral("Giustificato"),
        QStringLiteral("A\tB") + QChar(QChar::LineSeparator) + QStringLiteral("C"),
        QStringLiteral("caffè €uro “x {graffe} \\barra"),
        QStringLiteral("collegamento"),
    };
    for (int i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(i);
        // Compares the text of the block and not toPlainText(), which would turn the line
        // separator into a newline and hide the difference between \line and \par.
        EXPECT_EQ(documento.findBlockByNumber(i).text(), attese[i]);
    }
}

// Does not call the reader. It checks that the system's font matching replaces these families with
// the Liberation ones, which have the same character widths, so it depends on the fonts installed
// and on their configuration.
TEST(LetturaRtf, FontDeiModelliHannoIGemelliMetrici)
{
    const struct { const char* nome; const char* gemello; } casi[] = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(c.nome))).family(), QString::fromUtf8(c.gemello));
    }
}

// The font entries have no braces of their own, so \f and the semicolon alone must separate them.
// The number -3913 becomes 65536 - 3913 = 61623, or U+F0B7, and the question mark is its one
// fallback character, dropped by default.
TEST(LetturaRtf, TabellaSenzaGruppiEUnicodeNegativo)
{
    QTextDocument documento;
    LettoreRtf::Leggi("{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f3\\fnil Courier New;}\\f3\\fs30 x\\u-3913?}", documento);
    EXPECT_EQ(documento.toPlainText(), QStringLiteral(u"x\uF0B7"));
    EXPECT_EQ(famiglia(formatoDi(documento, QStringLiteral(u"x\uF0B7"))), QStringLiteral("Courier New"));
}

struct CasoOstile {
    const char* nome;
    // A QByteArray and not a C string, so that a case can contain null bytes.
    QByteArray rtf;
};

QByteArray ripeti(const QByteArray& pezzo, int volte)
{
    QByteArray r;
    r.reserve(pezzo.size() * volte);
    for (int i = 0; i < volte; ++i)
        r += pezzo;
    return r;
}

// The same seed gives the same bytes at every run, so a failure can be reproduced. The input opens
// with a valid header, otherwise the reader would discard everything up to the first brace.
QByteArray casuale(int lunghezza, quint32 seme)
{
    // Bytes biased towards RTF syntax, from a fixed seed.
    static const char alfabeto[] = "{}\\'*uc0123456789-abfilnpqrstx \r\n";
    QByteArray r = "{\\rtf1 ";
    for (int i = 0; i < lunghezza; ++i) {
        seme = seme * 1103515245u + 12345u;
        // The high half is used because the low bits of a linear congruential generator repeat
        // with short periods.
        const quint32 v = seme >> 16;
        // The size is reduced by one to leave out the terminating null of the alphabet.
        r += (v % 8 == 0) ? char(v & 0xFF) : alfabeto[v % (sizeof alfabeto - 1)];
    }
    return r;
}

// Getting to the end without a crash or a hang is the main check here; the text obtained is not
// compared.
TEST(LetturaRtf, IngressiOstiliNonFannoDanniENonBloccano)
{
    const CasoOstile casi[] = {
        {"vuoto", ""},
        {"non rtf", "solo testo"},
        {"solo intestazione", "{\\rtf1"},
        {"troncato nel testo", "{\\rtf1 abc"},
        {"troncato nella parola", "{\\rtf1 abc\\"},
        {"troncato nell'esadecimale", "{\\rtf1 abc\\'4"},
        {"esadecimale non valido", "{\\rtf1 a\\'zzb}"},
        {"annidamento profondo", "{\\rtf1 " + ripeti("{", 200000) + "x" + ripeti("}", 200000) + "}"},
        {"annidamento aperto", "{\\rtf1 " + ripeti("{\\b ", 100000)},
        {"chiusure in eccesso", "{\\rtf1 a}}}}}b"},
        {"numero enorme", "{\\rtf1\\fs999999999999999999999999 a\\li-99999999999999 b\\cf88888888888 c}"},
        {"parola lunghissima", "{\\rtf1\\" + ripeti("a", 100000) + "12 x}"},
        {"unicode fuori intervallo", "{\\rtf1\\u99999999 a\\u-99999 b\\u65535 c}"},
        {"uc enorme", "{\\rtf1\\uc2147483647\\u8364 abcdef}"},
        {"bin oltre la fine", "{\\rtf1{\\pict\\bin999999999 {{{"},
        {"bin negativo", "{\\rtf1\\bin-5 x}"},
        {"molte tabulazioni", "{\\rtf1\\pard" + ripeti("\\tx100", 10000) + " a\\par}"},
        {"tabella font enorme", "{\\rtf1{\\fonttbl" + ripeti("{\\f7 X;}", 1000) + [] {
             // The thousand definitions of \f7 before these fill one entry. It is the 6000
             // different numbers that pass the limit of 4096.
             QByteArray r;
             for (int i = 0; i < 6000; ++i) r += "{\\f" + QByteArray::number(i) + " F;}";
             return r;
         }() + "}a}"},
        {"tabella colori enorme", "{\\rtf1{\\colortbl" + ripeti("\\red1;", 10000) + "}\\cf9999 a}"},
        {"byte nulli", QByteArray("{\\rtf1 a\0b\0\\\0}", 12)},
        {"molti paragrafi", "{\\rtf1 " + ripeti("\\par", 300000) + "}"},
        {"molti cambi di formato", "{\\rtf1 " + ripeti("{\\b a}b", 150000) + "}"},
        {"testo lunghissimo", "{\\rtf1 " + ripeti("abcdefgh", 200000) + "}"},
        {"fallback a cavallo del gruppo", "{\\rtf1\\uc5\\u8364{ab}cd}"},
        {"casuale 1", casuale(200000, 1)},
        {"casuale 2", casuale(200000, 2)},
        {"casuale 3", casuale(200000, 3)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QTextDocument documento;
        LettoreRtf::Leggi(c.rtf, documento);
        EXPECT_LE(documento.blockCount(), LettoreRtf::ParagrafiMassimi);
        // characterCount() also counts one separator per block, so the bound is the sum of the
        // character and paragraph limits, with one to spare.
        EXPECT_LE(documento.characterCount(), LettoreRtf::CaratteriMassimi + LettoreRtf::ParagrafiMassimi + 1);
    }
}

TEST(LetturaRtf, IngressiOstiliDannoIlTestoLeggibileEGliAvvisi)
{
    struct Caso {
        const char* nome;
        QByteArray rtf;
        const char* testo;
        bool avviso;
    };
    // In the nesting case the outer group takes one level and 199 of the 300 others fit; x lies in
    // the remaining 101 and is lost, while b comes after the closing braces and survives. The
    // oversized \fs expects no warning, because values are clamped silently.
    const Caso casi[] = {
        {"troncato", "{\\rtf1 abc{\\b def", "abcdef", true},
        {"esadecimale non valido", "{\\rtf1 a\\'zzb}", "azzb", false},
        {"chiusure in eccesso", "{\\rtf1 a}}}b", "a", false},
        {"annidamento oltre il limite", "{\\rtf1 a" + ripeti("{", 300) + "x" + ripeti("}", 300) + "b}", "ab", true},
        {"unicode fuori intervallo", "{\\rtf1\\u99999999 a}", "a", false},
        {"fallback interrotto dal gruppo", "{\\rtf1\\uc5\\u8364{ab}cd}", "€abcd", false},
        {"numero enorme", "{\\rtf1\\fs99999999999999999999 a}", "a", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QTextDocument documento;
        const QStringList avvisi = LettoreRtf::Leggi(c.rtf, documento);
        EXPECT_EQ(documento.toPlainText(), QString::fromUtf8(c.testo));
        EXPECT_EQ(!avvisi.isEmpty(), c.avviso) << avvisi.join(u'|').toStdString();
    }
}

TEST(LetturaRtf, TestoOltreIlLimiteTroncatoConAvviso)
{
    QTextDocument documento;
    const QStringList avvisi = LettoreRtf::Leggi("{\\rtf1 " + ripeti("abcdefgh", 200000) + "}", documento);
    // An empty document already counts 1 for its only block, hence the subtraction. The input has
    // 1,600,000 characters, so 600,000 are cut, with a single warning.
    EXPECT_EQ(documento.characterCount() - 1, LettoreRtf::CaratteriMassimi);
    EXPECT_EQ(avvisi.size(), 1);
}

TEST(LetturaRtf, TabulazionePredefinita)
{
    QTextDocument documento;
    LettoreRtf::Leggi("{\\rtf1\\deftab1440 a}", documento);
    // 1440 twips at 15 per pixel are 96 pixels.
    EXPECT_DOUBLE_EQ(documento.defaultTextOption().tabStopDistance(), 96);
}

TEST(LetturaRtf, DimensioneEnormeLimitataAlMassimo)
{
    QTextDocument documento;
    LettoreRtf::Leggi("{\\rtf1\\fs99999999999999999999 a}", documento);
    // The number does not fit an int, so this also needs the scanner to deliver a large positive
    // value: one that is not positive would give the default of 24 half-points, 12 points instead
    // of 1638.
    EXPECT_DOUBLE_EQ(formatoDi(documento, QStringLiteral("a")).fontPointSize(), LettoreRtf::MezziPuntiMassimi / 2.0);
}

TEST(LetturaRtf, RiconosceIlTestoRtf)
{
    EXPECT_TRUE(LettoreRtf::ERtf(" \r\n{\\rtf1 x}"));
    // Only blanks may come before the header. Other text makes the answer false even if RTF
    // follows.
    EXPECT_FALSE(LettoreRtf::ERtf("testo {\\rtf1 x}"));
    EXPECT_FALSE(LettoreRtf::ERtf(""));
}

} // namespace
