/*
 * Runs the three FontPdf functions on installed fonts and on sfnt files built in memory, and
 * checks the bytes and names they return. A subset is judged by loading it back into QRawFont and
 * comparing outlines and advances with the source font, or by reading its directory and checksums
 * directly. Malformed or unusual glyphs come from conGlifi, which replaces the outlines of a real
 * font; sfntDi packs the tables and caricato opens the result. The tests need DejaVu Sans, and
 * Liberation Mono both at a fixed path and as what "Courier New" resolves to.
 */
#include "platform/print/FontPdf.h"

#include <QFile>
#include <QFont>
#include <QPainterPath>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const char* const fileLiberationMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// Neither reader checks bounds, so a test asserts the size or knows the layout before it calls
// them.
quint16 u16(QByteArrayView d, qsizetype o) { return qFromBigEndian<quint16>(d.data() + o); }
quint32 u32(QByteArrayView d, qsizetype o) { return qFromBigEndian<quint32>(d.data() + o); }

// Big-endian 16-bit words.
QByteArray parole(std::initializer_list<int> valori)
{
    QByteArray d;
    for (const int v : valori) {
        // The cast wraps negative values to two's complement, so -1 becomes FF FF: this is how
        // composite headers and leftward deltas are written.
        const quint16 be = qToBigEndian(quint16(v));
        d.append(reinterpret_cast<const char*>(&be), 2);
    }
    return d;
}

// Splits the value into high and low words: 100000 (0x186A0) gives 0x0001 and 0x86A0.
QByteArray parola32(qsizetype valore) { return parole({int(valore >> 16), int(valore & 0xFFFF)}); }

// A separate implementation of the table checksum, so that the file's own sums are not checked
// with the code that wrote them.
quint32 somma(QByteArrayView d)
{
    QByteArray allineati = d.toByteArray();
    // The outer remainder turns a padding of 4 into 0: 10 bytes get 2 zeros, 8 bytes get none.
    allineati.append((4 - d.size() % 4) % 4, '\0');
    quint32 s = 0;
    for (qsizetype i = 0; i < allineati.size(); i += 4)
        s += u32(allineati, i);
    return s;
}

QRawFont fontDi(const char* famiglia, bool grassetto = false)
{
    QFont font(QString::fromLatin1(famiglia));
    // The same size at which the tests load their subsets for comparison; with another one the
    // bounding boxes and advances would differ.
    font.setPixelSize(100);
    font.setBold(grassetto);
    return QRawFont::fromFont(font);
}

quint32 glifoDi(const QRawFont& font, const QString& carattere) { return font.glyphIndexesForString(carattere)[0]; }

// An sfnt FreeType opens: no checksums, no search fields.
QByteArray sfntDi(const QMap<QByteArray, QByteArray>& tabelle)
{
    // The words 1, 0 form the version 0x00010000; the table count follows, then the three search
    // fields left at 0.
    QByteArray file = parole({1, 0, int(tabelle.size()), 0, 0, 0});
    QByteArray dati;
    const qsizetype inizio = 12 + 16 * tabelle.size();
    for (auto t = tabelle.cbegin(); t != tabelle.cend(); ++t) {
        // The offset is taken before the table is appended, and the length is the one without
        // padding, so a table cut short by a test is seen at its cut size.
        file += t.key() + parola32(0) + parola32(inizio + dati.size()) + parola32(t.value().size());
        dati += t.value();
        dati.append((4 - dati.size() % 4) % 4, '\0');
    }
    return file + dati;
}

// The tables of the font that FreeType needs to open it and that the subset is built from.
QMap<QByteArray, QByteArray> tabelleDi(const QRawFont& font)
{
    QMap<QByteArray, QByteArray> tabelle;
    for (const char* tag : {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"})
        tabelle.insert(tag, font.fontTable(tag));
    return tabelle;
}

// Liberation Mono with these glyphs one after the other in place of its own, the rest empty.
QMap<QByteArray, QByteArray> conGlifi(const QList<QByteArray>& glifi, bool lungo = true)
{
    // maxp stays that of Liberation Mono, so loca must cover its whole glyph count however few
    // glyphs are given.
    QMap<QByteArray, QByteArray> tabelle = tabelleDi(fontDi("Courier New"));
    const quint16 quanti = u16(tabelle["maxp"], 4);
    QByteArray loca;
    QByteArray glyf;
    // Runs once more than there are glyphs, because loca ends with the end of the last one. Past
    // the given list the offset no longer moves, which makes those glyphs empty.
    for (qsizetype g = 0; g <= quanti; ++g) {
        loca += lungo ? parola32(glyf.size()) : parole({int(glyf.size() / 2)});
        // A short loca stores half of each offset, so glyphs must start at even positions: a
        // triangle of 29 bytes is padded to 30 and the next one is stored as 15.
        if (g < glifi.size())
            glyf += glifi[g] + QByteArray(glifi[g].size() % 2, '\0');
    }
    tabelle["loca"] = loca;
    tabelle["glyf"] = glyf;
    // The format has to match the width of the loca just written, or its offsets would be read
    // wrongly.
    qToBigEndian(quint16(lungo), tabelle["head"].data() + 50);
    return tabelle;
}

QRawFont caricato(const QMap<QByteArray, QByteArray>& tabelle) { return QRawFont(sfntDi(tabelle), 100); }

// A right triangle with legs of that length, then the padding bytes.
QByteArray triangolo(int lato, qsizetype riempimento = 0)
{
    // One contour, its box, last point 2 and no instructions; then three on-curve flags and 16-bit
    // deltas. x moves by 0, lato, -lato and y by 0, 0, lato, giving the points (0,0), (lato,0) and
    // (0,lato).
    return parole({1, 0, 0, lato, lato, 2, 0}) + QByteArray(3, '\x01') + parole({0, lato, -lato, 0, 0, lato})
           + QByteArray(riempimento, '\0');
}

// Header of a composite glyph; its components follow.
QByteArray composto() { return parole({-1, 0, 0, 1000, 1000}); }

// Component flags.
constexpr int parola = 0x0001, xy = 0x0002, scala = 0x0008, altri = 0x0020, scalaXY = 0x0040, dueSuDue = 0x0080;

// A composite has a negative contour count in its first word. The glyph must not be empty, since
// the word at its start would then belong to other data.
bool eComposto(const QRawFont& font, quint32 glifo)
{
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    const quint32 inizio = u16(font.fontTable("head"), 50) ? u32(loca, 4 * glifo) : 2u * u16(loca, 2 * glifo);
    return qint16(u16(glyf, inizio)) < 0;
}

void siCaricaUguale(const QRawFont& originale, const QRawFont& sottoinsieme, quint32 glifo)
{
    SCOPED_TRACE(glifo);
    const QPainterPath atteso = originale.pathForGlyph(glifo);
    // Without this, two empty glyphs would compare equal and the check would prove nothing.
    EXPECT_FALSE(atteso.isEmpty());
    EXPECT_EQ(sottoinsieme.pathForGlyph(glifo).boundingRect(), atteso.boundingRect());
    EXPECT_EQ(sottoinsieme.advancesForGlyphIndexes({glifo}), originale.advancesForGlyphIndexes({glifo}));
}

} // namespace

TEST(FontPdf, IlSottoinsiemeTieneIGlifiDelTestoEQuelliDeiComposti)
{
    const QRawFont dejaVu = fontDi("DejaVu Sans");
    const QString testo = QStringLiteral("Fattura N. 123 è Ä");
    const QList<quint32> glifi = dejaVu.glyphIndexesForString(testo);
    // Both letters must be composites in this font, or the check of the components further down
    // would pass without testing anything.
    ASSERT_TRUE(eComposto(dejaVu, glifoDi(dejaVu, QStringLiteral("è"))));
    ASSERT_TRUE(eComposto(dejaVu, glifoDi(dejaVu, QStringLiteral("Ä"))));

    const QByteArray file = FontPdf::SottoinsiemeTrueType(dejaVu, glifi);
    const QRawFont sottoinsieme(file, 100);
    ASSERT_TRUE(sottoinsieme.isValid());
    for (const QChar c : testo) {
        // A space has no outline and would fail the non-empty check of siCaricaUguale.
        if (c != u' ')
            siCaricaUguale(dejaVu, sottoinsieme, glifoDi(dejaVu, c));
    }
    // glyph 0 and the components, not in the text themselves
    for (const quint32 glifo : {0u, glifoDi(dejaVu, QStringLiteral("e")), glifoDi(dejaVu, QStringLiteral("A"))})
        siCaricaUguale(dejaVu, sottoinsieme, glifo);
    // The original must draw these glyphs, so that their emptiness can come only from the subset.
    // é goes too, although the e that è needs is kept.
    for (const QChar c : QStringLiteral("xzWé")) {
        EXPECT_FALSE(dejaVu.pathForGlyph(glifoDi(dejaVu, c)).isEmpty()) << int(c.unicode());
        EXPECT_TRUE(sottoinsieme.pathForGlyph(glifoDi(dejaVu, c)).isEmpty()) << int(c.unicode());
    }

    // Sums the same ten tables that the subset holds, so the gain measured is that of the emptied
    // glyphs and not of tables left out.
    qsizetype originali = 0;
    for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "prep"})
        originali += dejaVu.fontTable(tag).size();
    EXPECT_LT(file.size(), originali / 5);
}

TEST(FontPdf, IlSottoinsiemeEUnSfntValido)
{
    const QRawFont dejaVu = fontDi("DejaVu Sans");
    const QByteArray file = FontPdf::SottoinsiemeTrueType(dejaVu, dejaVu.glyphIndexesForString(QStringLiteral("Ab")));
    ASSERT_GE(file.size(), 12);
    const quint16 quante = u16(file, 4);
    // The six required tables plus the four optional ones, which DejaVu Sans has.
    ASSERT_EQ(quante, 10);
    EXPECT_EQ(u32(file, 0), 0x00010000u);
    EXPECT_EQ(u16(file, 6), 128);     // 16 times the largest power of 2 up to 10
    // 8 is 2 to the power 3, and the two tables beyond 8 give 2 * 16 = 32 in the next field.
    EXPECT_EQ(u16(file, 8), 3);
    EXPECT_EQ(u16(file, 10), 32);
    QByteArrayList tag;
    for (qsizetype voce = 12; voce < 12 + 16 * quante; voce += 16) {
        tag.append(file.mid(voce, 4));
        const quint32 inizio = u32(file, voce + 8);
        const quint32 lunghezza = u32(file, voce + 12);
        SCOPED_TRACE(tag.last().toStdString());
        EXPECT_EQ(inizio % 4, 0u);
        ASSERT_LE(inizio + lunghezza, quint32(file.size()));
        QByteArray tabella = file.mid(inizio, lunghezza);
        QByteArray originale = dejaVu.fontTable(tag.last().constData());
        // Bytes 8 to 11 hold checkSumAdjustment, which is set after the table's checksum is taken
        // with zeros there. With it cleared on both sides, the rest of 'head' must be equal,
        // including the loca format.
        if (tag.last() == "head") {
            tabella.replace(8, 4, QByteArray(4, '\0'));
            originale.replace(8, 4, QByteArray(4, '\0'));
        }
        EXPECT_EQ(somma(tabella), u32(file, voce + 4));
        if (tag.last() != "loca" && tag.last() != "glyf") {
            EXPECT_EQ(tabella, originale);
        }
    }
    EXPECT_EQ(tag, QByteArrayList({"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "prep"}));
    // The adjustment is the constant minus the sum of the file while the field was 0, so adding it
    // back makes the whole file sum to the constant.
    EXPECT_EQ(somma(file), 0xB1B0AFBAu);
}

TEST(FontPdf, IComponentiSiLeggonoSecondoILoroFlag)
{
    // Each record has a different layout: 8, 12, 14 and 8 bytes. A wrong length for one would make
    // the next flags be read from the wrong place. 0x4000 is a scale of 1 and 0x2000 of one half.
    const QByteArray glifo1 = composto() + parole({altri | xy | scala, 2, 0, 0x4000})
                              + parole({altri | xy | parola | scalaXY, 3, 100, 100, 0x4000, 0x2000})
                              + parole({altri | xy | dueSuDue, 4, 0, 0x4000, 0, 0, 0x4000})
                              + parole({xy | parola, 5, 300, 300});
    // The sides all differ, so a component swapped for another would show in the bounding box.
    const auto tabelle = conGlifi({triangolo(400), glifo1, triangolo(500), triangolo(600), triangolo(700),
                                   triangolo(800), triangolo(900)});
    const QRawFont originale = caricato(tabelle);
    ASSERT_TRUE(originale.isValid());
    // Only glyph 1 is asked for; 2 to 5 must come with it as components and 0 by rule, while 6 is
    // used by none of them.
    const QRawFont sottoinsieme(FontPdf::SottoinsiemeTrueType(originale, {1}), 100);
    ASSERT_TRUE(sottoinsieme.isValid());
    for (quint32 glifo = 0; glifo <= 5; ++glifo)
        siCaricaUguale(originale, sottoinsieme, glifo);
    EXPECT_FALSE(originale.pathForGlyph(6).isEmpty());
    EXPECT_TRUE(sottoinsieme.pathForGlyph(6).isEmpty());
}

TEST(FontPdf, LaLocaCortaRestaCortaFinoAQuandoBasta)
{
    const auto corta = conGlifi({triangolo(400), triangolo(500), triangolo(600)}, false);
    const QRawFont originale = caricato(corta);
    const QByteArray file = FontPdf::SottoinsiemeTrueType(originale, {2});
    const QRawFont sottoinsieme(file, 100);
    ASSERT_TRUE(sottoinsieme.isValid());
    EXPECT_EQ(u16(sottoinsieme.fontTable("head"), 50), 0);
    siCaricaUguale(originale, sottoinsieme, 2);
    EXPECT_TRUE(sottoinsieme.pathForGlyph(1).isEmpty());

    // glyphs sharing bytes: the even ones all are the same 100000 bytes, the odd ones go backwards
    auto condivisi = conGlifi({triangolo(400, 100000)}, false);
    QByteArray& loca = condivisi["loca"];
    // Entries alternate between 0 and 50000, which a short loca reads as byte 100000. Even glyphs
    // thus run from 0 to 100000, and odd ones start at 100000 and end at 0.
    for (qsizetype voce = 0; voce < loca.size(); voce += 2)
        loca.replace(voce, 2, parole({voce % 4 ? 50000 : 0}));
    const QRawFont grande = caricato(condivisi);
    // Glyphs 0, 2 and 4 are written out separately, 300000 bytes in all, beyond the 131070 a short
    // loca can reach, so the subset has to switch to the long one. The backward odd glyphs do no
    // harm while not asked for.
    const QRawFont lunga(FontPdf::SottoinsiemeTrueType(grande, {2, 4}), 100);
    ASSERT_TRUE(lunga.isValid());
    EXPECT_EQ(u16(lunga.fontTable("head"), 50), 1);
    EXPECT_EQ(lunga.fontTable("glyf").size(), 3 * 100000);
    for (const quint32 glifo : {0u, 2u, 4u})
        siCaricaUguale(grande, lunga, glifo);
    EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(grande, {2, 3}).isEmpty());
}

TEST(FontPdf, DaDatiMalformatiNessunSottoinsieme)
{
    EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(QRawFont(), {1}).isEmpty());
    EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(QRawFont(QByteArray(4096, 'x'), 12), {1}).isEmpty());
    EXPECT_TRUE(FontPdf::NomePostScript(QRawFont(QByteArray(4096, 'x'), 12)).isEmpty());

    // the font file cut in the middle of hmtx, loca or glyf
    QFile liberation(QString::fromLatin1(fileLiberationMono));
    ASSERT_TRUE(liberation.open(QIODevice::ReadOnly));
    const QByteArray intero = liberation.readAll();
    for (const char* tag : {"hmtx", "loca", "glyf"}) {
        SCOPED_TRACE(tag);
        // The cut falls halfway through the table, so its directory entry promises more bytes than
        // the file has.
        qsizetype taglio = 0;
        for (qsizetype voce = 12; voce < 12 + 16 * u16(intero, 4); voce += 16) {
            if (intero.mid(voce, 4) == tag)
                taglio = u32(intero, voce + 8) + u32(intero, voce + 12) / 2;
        }
        ASSERT_GT(taglio, 0);
        // Validity is not asserted: whether or not the cut file opens, the result has to be empty.
        const QRawFont tagliato(intero.left(taglio), 12);
        EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(tagliato, {0, 36, 68}).isEmpty());
    }

    const QByteArray buono = composto() + parole({xy, 2, 0});
    // The offsets show where each is refused: the third ends at byte 16 and would need 4 more for
    // another record; the fourth ends at 18 while its scale would reach 20. The first goes round
    // until the nesting levels run out.
    const QByteArray malformati[] = {
        composto() + parole({xy, 1, 0}),                     // built from itself
        composto() + parole({xy, 0xFFFF, 0}),                // component beyond the glyphs
        composto() + parole({altri | xy, 2, 0}),             // more components announced
        composto() + parole({xy | parola | scala, 2, 0, 0}), // scale cut off
        triangolo(400).left(8),                              // header cut off
    };
    // The control case: a composite of the same form is accepted, so the refusals below come from
    // what each entry changes.
    EXPECT_FALSE(FontPdf::SottoinsiemeTrueType(caricato(conGlifi({triangolo(400), buono, triangolo(500)})), {1})
                     .isEmpty());
    for (const QByteArray& glifo : malformati) {
        const QRawFont font = caricato(conGlifi({triangolo(400), glifo, triangolo(500)}));
        // An unopened font would also give an empty result, for a reason other than the glyph
        // under test.
        ASSERT_TRUE(font.isValid());
        EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(font, {1}).isEmpty()) << glifo.toHex().toStdString();
    }

    // glyph 1 built from 2, 2 from 3 and so on, too deep
    QList<QByteArray> catena{triangolo(400)};
    for (int glifo = 1; glifo < 20; ++glifo)
        catena.append(composto() + parole({xy, glifo + 1, 0}));
    catena.append(triangolo(500));
    // With 16 levels, starting at glyph 1 leaves 0 of them at glyph 17, before the triangle at 20
    // is reached. Starting at 15 reaches it with 11 left.
    EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(caricato(conGlifi(catena)), {1}).isEmpty());
    EXPECT_FALSE(FontPdf::SottoinsiemeTrueType(caricato(conGlifi(catena)), {15}).isEmpty());

    // glyph data past the end of glyf, advances missing
    auto corto = conGlifi({triangolo(400), triangolo(500)});
    // The two triangles take 60 bytes and loca still says so, but 'glyf' now has 58, so glyph 1
    // ends outside it.
    corto["glyf"].chop(2);
    EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(caricato(corto), {1}).isEmpty());
    auto senzaAvanzamenti = conGlifi({triangolo(400), triangolo(500)});
    // The outlines stay whole here; hmtx alone is one 2-byte value short of what hhea and maxp
    // require.
    senzaAvanzamenti["hmtx"].chop(2);
    EXPECT_TRUE(FontPdf::SottoinsiemeTrueType(caricato(senzaAvanzamenti), {1}).isEmpty());
}

TEST(FontPdf, IlNomePostScriptVieneDallaTabellaDeiNomi)
{
    EXPECT_EQ(FontPdf::NomePostScript(fontDi("Courier New")), "LiberationMono");
    EXPECT_EQ(FontPdf::NomePostScript(fontDi("Courier New", true)), "LiberationMono-Bold");

    // a name table of one Windows Unicode record
    const auto tabellaName = [](int id, const QString& testo) {
        // The texts start at byte 18, after a 6-byte header and one 12-byte record. The record
        // holds platform 3, encoding 1, language, name id, length in bytes and offset 0.
        QByteArray name = parole({0, 1, 18, 3, 1, 0x409, id, int(2 * testo.size()), 0});
        for (const QChar c : testo)
            name += parole({c.unicode()});
        return name;
    };
    auto tabelle = tabelleDi(fontDi("Courier New", true));
    // The font is bold, yet no "-Bold" is added: a name with id 6 is used as it is, less the
    // blank, the parentheses and the è.
    tabelle["name"] = tabellaName(6, QStringLiteral("Prova Font(è)_1-X"));
    EXPECT_EQ(FontPdf::NomePostScript(caricato(tabelle)), "ProvaFont_1-X");
    // With id 1 alone there is no PostScript name, so the family name is used and the weight adds
    // the suffix.
    tabelle["name"] = tabellaName(1, QStringLiteral("Prova Font"));
    EXPECT_EQ(FontPdf::NomePostScript(caricato(tabelle)), "ProvaFont-Bold");
}

TEST(FontPdf, ToUnicodeDaIdDelGlifoATestoUtf16)
{
    const QRawFont arial = fontDi("Arial");
    const quint32 f = glifoDi(arial, QStringLiteral("F"));
    // Two of the six entries must drop out, the id above 0xFFFF and the empty text. "fi" checks
    // one glyph standing for two characters, and the emoji a surrogate pair.
    const QMap<quint32, QString> testi{{f, QStringLiteral("F")},       {3, QStringLiteral(" ")},
                                       {0x1F2, QStringLiteral("fi")},  {0x20A, QStringLiteral("😀")},
                                       {0x10000, QStringLiteral("x")}, {0x77, QString()}};
    const QByteArray cmap = FontPdf::ToUnicode(testi);
    const QByteArray idDellaF = QByteArray::number(f, 16).toUpper().rightJustified(4, '0');
    // Entries follow the order of the ids, so this expects the id of F to lie between 3 and 0x1F2.
    const QByteArray voci = "\n4 beginbfchar\n<0003> <0020>\n<" + idDellaF
                            + "> <0046>\n<01F2> <00660069>\n<020A> <D83DDE00>\nendbfchar\n";
    EXPECT_TRUE(cmap.contains(voci)) << cmap.toStdString();
    EXPECT_TRUE(cmap.startsWith("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"));
    EXPECT_TRUE(cmap.contains("\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"));
    EXPECT_TRUE(cmap.endsWith("\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n"));

    QMap<quint32, QString> molti;
    for (quint32 glifo = 1; glifo <= 250; ++glifo)
        molti.insert(glifo, QChar(char16_t(0x4E00 + glifo)));
    QList<int> blocchi;
    int righe = 0;
    // Compares the counts announced by the blocks with the entry lines really written; the
    // codespace range also starts with '<' and has to be skipped.
    for (const QByteArray& riga : FontPdf::ToUnicode(molti).split('\n')) {
        if (riga.endsWith(" beginbfchar"))
            blocchi.append(riga.split(' ')[0].toInt());
        else if (riga.startsWith('<') && riga != "<0000> <FFFF>")
            ++righe;
    }
    EXPECT_EQ(blocchi, QList<int>({100, 100, 50}));
    EXPECT_EQ(righe, 250);
    // 250 is 0xFA, and 0x4E00 + 0xFA is 0x4EFA: the last entry is there, with its id padded to
    // four digits.
    EXPECT_TRUE(FontPdf::ToUnicode(molti).contains("\n<00FA> <4EFA>\n"));
}
