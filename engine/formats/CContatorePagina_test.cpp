/*
 * Checks the caption text from a table of cases, all for page 3 of 12.
 */
#include "engine/formats/CContatorePagina.h"

#include <gtest/gtest.h>

// A friend of the counter, needed because its setters are private.
class ProvaContatore {
public:
    static void Imposta(CContatorePagina& c, bool visibile, const QString& caption)
    {
        c.setVisibile(visibile);
        c.setCaption(caption);
    }
};

namespace {

TEST(ContatorePagina, TestoDellaPagina)
{
    struct Caso {
        bool visibile;
        const char* caption;
        const char* atteso;
    };
    // "%pt-%p" guards the order of replacement: with "%p" first it would give "3t-3".
    const Caso casi[] = {
        {true, "Pagina %p di %pt", "Pagina 3 di 12"},
        {true, "%pt-%p", "12-3"},
        {false, "Pagina %p", ""},
        {true, "", ""},
    };
    for (const auto& c : casi) {
        // Names the failing caption in the test output.
        SCOPED_TRACE(c.caption);
        CContatorePagina contatore;
        ProvaContatore::Imposta(contatore, c.visibile, QString::fromLatin1(c.caption));
        EXPECT_EQ(contatore.TestoPagina(3, 12), QString::fromLatin1(c.atteso));
    }
}

} // namespace
