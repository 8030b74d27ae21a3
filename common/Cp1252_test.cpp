/*
 * Checks the code page conversions in both directions. One test sends the 256 byte values through
 * decode and back, two tables pin single characters and the replacement mark, and the last test
 * checks that append keeps the bytes already there. Where '?' is expected, encodable is checked
 * too, because the output alone does not tell a replaced character from a real question mark.
 */
#include "common/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, OgniByteFaIlGiroCompleto)
{
    QByteArray tutti;
    for (int b = 0; b < 256; ++b)
        tutti.append(char(b));
    const QString testo = Cp1252::decode(tutti);
    ASSERT_EQ(testo.size(), 256);
    // The first 128 characters pass through append in runs of 16; the run starting at byte 0x80
    // holds the euro sign, so the rest goes one character at a time.
    EXPECT_EQ(Cp1252::encode(testo), tutti);
    EXPECT_TRUE(Cp1252::encodable(testo));
}

TEST(Cp1252, ByteDecodificatiComeLaTabella)
{
    struct Caso { unsigned char byte; char16_t carattere; };
    // The samples stand on both sides of the edges 0x7F/0x80 and 0x9F/0xA0 and include the five
    // undefined bytes.
    const Caso casi[] = {
        {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
        {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE0, 0x00E0}, {0xEF, 0x00EF}, {0xF0, 0x00F0}, {0xFF, 0x00FF},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(int(c.byte));
        const QString testo = Cp1252::decode(QByteArray(1, char(c.byte)));
        ASSERT_EQ(testo.size(), 1);
        EXPECT_EQ(testo[0].unicode(), c.carattere);
    }
}

TEST(Cp1252, CaratteriFuoriDallaTabellaDiventanoPuntoInterrogativo)
{
    struct Caso { QString testo; QByteArray attesa; bool codificabile; };
    // U+0080 has no byte because 0x80 belongs to the euro sign.
    const Caso casi[] = {
        {QStringLiteral("caffè €"), QByteArray("caff\xE8 \x80"), true},
        {QString(QChar(0x03A9)), "?", false},                   // Greek omega
        {QString(QChar(0x0080)), "?", false},                   // a control the code page does not hold
        {QString::fromUcs4(U"a\U0001F600b"), "a?b", false},     // one mark for a surrogate pair
        {QString(), QByteArray(), true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(Cp1252::encode(c.testo), c.attesa);
        EXPECT_EQ(Cp1252::encodable(c.testo), c.codificabile);
    }
}

TEST(Cp1252, AccodaDopoIByteGiaPresenti)
{
    struct Caso { QString testo; QByteArray attesa; };
    // The literal is split after \x1b because E is a hex digit and would be read as part of the
    // escape.
    const Caso casi[] = {
        {QString(), ""},
        {QStringLiteral("perché ÿ \x1b" "E"), "perch\xe9 \xff \x1b" "E"},
        {QStringLiteral("città € 10"), "citt\xe0 \x80 10"},                 // a character that is not its own byte
        {QString(QChar(0x0100)) + QStringLiteral("x"), "?x"},
        {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"), "a?b"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        QByteArray bytes = "prima|";
        Cp1252::append(bytes, c.testo);
        EXPECT_EQ(bytes, "prima|" + c.attesa);
    }
}
