/*
 * Checks the code tables of PrintCodes against expected values written out again here, so a
 * changed mapping has to be changed in both places. Each test also tries codes outside the table,
 * which must give nothing.
 */
#include "platform/print/PrintCodes.h"

#include <gtest/gtest.h>

namespace {

struct CasoCarta { long codice; QPageSize::PageSizeId pagina; const char* media; };
const CasoCarta casiCarta[] = {
    {9, QPageSize::A4, "iso_a4_210x297mm"},
    {8, QPageSize::A3, "iso_a3_297x420mm"},
    {11, QPageSize::A5, "iso_a5_148x210mm"},
    {12, QPageSize::JisB4, "jis_b4_257x364mm"},
    {13, QPageSize::JisB5, "jis_b5_182x257mm"},
};

TEST(PrintCodes, CarteDiWindowsDiventanoMediaIpp)
{
    for (const auto& c : casiCarta) {
        SCOPED_TRACE(c.codice);
        const auto carta = PrintCodes::CartaDaCodice(c.codice);
        // A missing code stops the test here, before the empty optional is dereferenced below.
        ASSERT_TRUE(carta);
        EXPECT_EQ(carta->pagina, c.pagina);
        // Compares the text; comparing the pointers would test where the literals are stored.
        EXPECT_STREQ(carta->media, c.media);
    }
    // 10 falls in the gap between 9 and 11, and -9 shows that the sign is not dropped.
    for (long ignoto : {0L, 1L, 10L, 14L, -9L})
        EXPECT_FALSE(PrintCodes::CartaDaCodice(ignoto)) << ignoto;
}

TEST(PrintCodes, CassettiDiWindowsDiventanoOrigineDellaCarta)
{
    const std::pair<long, const char*> casi[] = {
        {1, "top"}, {2, "bottom"}, {3, "middle"}, {4, "manual"}, {7, "auto"}, {11, "large-capacity"}, {14, "main"},
    };
    for (const auto& [codice, origine] : casi)
        EXPECT_EQ(PrintCodes::OrigineDaCodice(codice), QString::fromLatin1(origine)) << codice;
    // 5 and 6 fall in the gap between 4 and 7, while 15 is just past the last code.
    for (long ignoto : {0L, 5L, 6L, 15L})
        EXPECT_FALSE(PrintCodes::OrigineDaCodice(ignoto)) << ignoto;
}

TEST(PrintCodes, FronteRetroDiWindowsDiventaSides)
{
    EXPECT_EQ(PrintCodes::LatiDaCodice(1), QStringLiteral("one-sided"));
    EXPECT_EQ(PrintCodes::LatiDaCodice(2), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(PrintCodes::LatiDaCodice(3), QStringLiteral("two-sided-short-edge"));
    for (long ignoto : {0L, 4L, -1L})
        EXPECT_FALSE(PrintCodes::LatiDaCodice(ignoto)) << ignoto;
}

} // namespace
