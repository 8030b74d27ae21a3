/*
 * Runs Componi over one table of accepted and refused numbers, checking both the verdict and the
 * dial string for each row.
 */
#include "platform/fax/NumeroFax.h"

#include <gtest/gtest.h>

TEST(NumeroFax, SoloCaratteriDiComposizione)
{
    struct Caso {
        const char* numero;
        bool accettato;
        const char* composto;
    };
    const Caso casi[] = {
        {"02 1234-567", true, "021234567"},
        {"(0039) 02/123.45", true, "00390212345"},
        {"0,w02*1#", true, "0,W02*1#"},
        {"+39p!@T5", true, "+39P!@T5"},
        {"021234;ATH", false, ""},
        {"0212\r\nATZ", false, ""},
        {"0212a", false, ""},
        {" - ", false, ""},
        {"", false, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        // Starts non-empty so that a refusal that leaves old text, or a success that appends to
        // it, makes the row fail.
        QByteArray composto = "resto";
        EXPECT_EQ(NumeroFax::Componi(QString::fromLatin1(c.numero), composto), c.accettato);
        EXPECT_EQ(composto, QByteArray(c.composto));
    }
}
