/*
 * Checks a format that stands alone, without an engine or a collection: first its starting values,
 * then that public setters give back exactly what was stored.
 */
#include "engine/formats/ObjFormatoPagina.h"

#include <gtest/gtest.h>

namespace {

// The counter must exist from the start but be invisible and without a caption. Without an engine
// the container has to be null rather than cause an error.
TEST(FormatoPagina, NuovoFormato)
{
    ObjFormatoPagina formato;
    EXPECT_EQ(formato.ElaborazioneTesto(), vletAParola);
    EXPECT_EQ(formato.OrientamentoImmagine(), vlopVerticale);
    EXPECT_EQ(formato.DimensionePagina(), vldpA4);
    EXPECT_EQ(formato.Lingua(), vlldItaliano);
    EXPECT_TRUE(formato.IDFormatoRetro().isEmpty());
    EXPECT_FALSE(formato.FormatoRetro());
    ASSERT_NE(formato.ContatorePagina(), nullptr);
    EXPECT_FALSE(formato.ContatorePagina()->Visibile());
    EXPECT_TRUE(formato.ContatorePagina()->Caption().isEmpty());
    EXPECT_EQ(formato.Container_ObjVelmora(), nullptr);
}

TEST(FormatoPagina, ISetterPubbliciConservanoIlValore)
{
    ObjFormatoPagina formato;
    // Zero and the negative width below are deliberate: they show that the setters neither reject
    // nor correct a value.
    formato.setLunghezzaModulo(0);
    formato.setLarghezzaDecimi(-4);
    formato.setDescrizione(QStringLiteral("Fattura"));
    formato.setIgnoraComandiGrassettoDoppiaAltezza(true);
    QFont font(QStringLiteral("Courier New"), 11);
    formato.setFontDecimi(font);
    EXPECT_EQ(formato.LunghezzaModulo(), 0);
    EXPECT_EQ(formato.LarghezzaDecimi(), -4);
    EXPECT_EQ(formato.Descrizione(), QStringLiteral("Fattura"));
    EXPECT_TRUE(formato.IgnoraComandiGrassettoDoppiaAltezza());
    EXPECT_EQ(formato.FontDecimi().family(), QStringLiteral("Courier New"));
}

} // namespace
