/*
 * Checks the strict reading of dotted addresses against one table. An accepted text is read and
 * then written back, so one expected string covers both directions.
 */
#include "common/IndirizziIPv4.h"

#include <gtest/gtest.h>

TEST(IndirizziIPv4, SoloQuattroPartiDecimaliDa0A255)
{
    struct Caso {
        const char* testo;
        const char* letto;   // nullptr: no address
    };
    const Caso casi[] = {
        {"192.168.1.20", "192.168.1.20"},
        {"0.0.0.0", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"010.001.1.1", "10.1.1.1"},   // decimal, never octal
        {"10.0.0.256", nullptr},
        {"10.0.0", nullptr},
        {"10.0.0.1.5", nullptr},
        {"10..0.1", nullptr},
        {"10.0.0.", nullptr},
        {"stampa.reparto.ditta.it", nullptr},
        {"-1.0.0.1", nullptr},
        {"+1.0.0.1", nullptr},
        {" 1.2.3.4", nullptr},
        {"1.2.3.4 ", nullptr},
        {"1.2.3.0004", nullptr},
        {"1.2.3.0x1", nullptr},
        {"1.2.3.\u0663", nullptr},   // a digit of another script
        {"", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const auto indirizzo = IndirizziIPv4::Leggi(QString::fromUtf8(c.testo));
        // A refused text has nothing to write back, so the loop goes on to the next row.
        if (!c.letto) {
            EXPECT_FALSE(indirizzo);
            continue;
        }
        // Stops the test here when the reading failed, since the next line dereferences the
        // optional.
        ASSERT_TRUE(indirizzo);
        EXPECT_EQ(IndirizziIPv4::Testo(*indirizzo), QString::fromUtf8(c.letto));
    }
}
