/*
 * Checks the EBCDIC table by itself, then the conversion of text and of catalogue values that rely
 * on it. Expected results are mostly built from byte values with Byte, so that control codes and
 * bytes above 127 can be written plainly.
 */
#include "engine/import/ConversioneEbcdic.h"

#include "common/Cp1252.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Decodes through Cp1252 because the converter works on characters that stand for bytes: 0x80 is
// not the character U+0080 there.
QString Byte(std::initializer_list<int> valori)
{
    QByteArray b;
    for (int v : valori)
        b += char(v);
    return Cp1252::decode(b);
}

} // namespace

TEST(ConversioneEbcdic, TabellaEUnaPermutazione)
{
    const auto& t = ConversioneEbcdic::Tabella();
    const std::set<int> risultati(t.begin(), t.end());
    // 256 different results from 256 entries mean that no two codes share a result.
    EXPECT_EQ(risultati.size(), 256u);
}

TEST(ConversioneEbcdic, ByteDellaTabella)
{
    struct Caso { int ebcdic; int ascii; };
    const Caso casi[] = {
        {0x27, 0x1B}, {0x25, 0x0A}, {0x15, 0x85}, {0x05, 0x09}, {0x0D, 0x0D}, {0x00, 0x00},
        {0x4A, 0x5B}, {0x5A, 0x5D}, {0x4F, 0x21}, {0x5F, 0x5E}, {0x6A, 0x7C}, {0xE0, 0x5C},
        {0x41, 0xA0}, {0x20, 0x80}, {0xEF, 0xF9}, {0xBB, 0xE3}, {0xFF, 0xFF}, {0x40, 0x20},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ebcdic);
        EXPECT_EQ(ConversioneEbcdic::Tabella()[c.ebcdic], c.ascii);
    }
}

TEST(ConversioneEbcdic, TestoHelloECifre)
{
    EXPECT_EQ(ConversioneEbcdic::EbcdicToAscii(Byte({0xC8, 0xC5, 0xD3, 0xD3, 0xD6})), QStringLiteral("HELLO"));
    EXPECT_EQ(ConversioneEbcdic::EbcdicToAscii(Byte({0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9})),
              QStringLiteral("0123456789"));
    // The input is taken as EBCDIC whatever it looks like: "A" is 0x41 and gives 0xA0, the space
    // is 0x20 and gives 0x80.
    EXPECT_EQ(ConversioneEbcdic::EbcdicToAscii(QStringLiteral("A ")), Byte({0xA0, 0x80}));
    EXPECT_EQ(ConversioneEbcdic::EbcdicToAscii(QString()), QString());
}

TEST(ConversioneEbcdic, CatalogoConvertitoPrimaDelSegnapostoNul)
{
    // ESC E in EBCDIC (27 is 0x27, E is 0xC5), padded with zeros: the zeros stay the NUL placeholder 239.
    const QString valore = QStringLiteral("39;197;0;0;0;0;0;39;198;0;0;0;0;0;");
    // Conversion has to come before the placeholder: 0 converts to 0 and then becomes 239. In the
    // other order 239, which is 0xEF, would be converted to 0xF9.
    EXPECT_EQ(ConversioneEbcdic::ComandiCatalogo(valore, true), Byte({0x1B, 'E', 239, 239, 239, 239, 239}));
    EXPECT_EQ(ConversioneEbcdic::ComandiCatalogo(valore, false), Byte({0x1B, 'F', 239, 239, 239, 239, 239}));
}

TEST(ConversioneEbcdic, CatalogoNonValidoDaMetaVuota)
{
    EXPECT_TRUE(ConversioneEbcdic::ComandiCatalogo(QStringLiteral("39;197"), true).isEmpty());
    // One code of 256 in the first half empties the result; below, a bad item in the first half
    // also empties the second.
    EXPECT_TRUE(ConversioneEbcdic::ComandiCatalogo(QStringLiteral("39;256;0;0;0;0;0;39;198;0;0;0;0;0"), true).isEmpty());
    EXPECT_TRUE(ConversioneEbcdic::ComandiCatalogo(QStringLiteral("39;x;0;0;0;0;0;39;198;0;0;0;0;0"), false).isEmpty());
}
