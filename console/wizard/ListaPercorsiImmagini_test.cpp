/*
 * Checks the image folder list by its exact bytes on disk and by what loading makes of them. One
 * test saves rows and loads them back. The other writes the file's text by hand, to reach wrong
 * versions and cut records that saving does not produce.
 */
#include "console/wizard/ListaPercorsiImmagini.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

using Esito = ListaPercorsiImmagini::Caricamento::Esito;

// Written with each row's number (an empty row leaves its gap, the standard folder is not written) and read
// back as fields, a comma inside a folder kept.
TEST(ListaPercorsiImmagini, AndataERitornoConLeLacune)
{
    CartellaTemporanea c;
    const QString file = c.file(QStringLiteral("PathImg.txt"));
    // Row 0 is the standard folder and row 2 is empty, so only rows 1 and 3 are written. Loading
    // returns the two folders side by side: the gap in the numbers is not kept.
    ASSERT_TRUE(ListaPercorsiImmagini::Salva(
        file, {QStringLiteral("/standard"), QStringLiteral("/a"), QString(), QStringLiteral("/b,c")}));
    EXPECT_EQ(c.leggi(QStringLiteral("PathImg.txt")),
              QByteArray("\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n\"Percorso 3\",\"/b,c\"\r\n"));
    const auto letto = ListaPercorsiImmagini::Carica(file);
    EXPECT_EQ(letto.esito, Esito::Letta);
    EXPECT_EQ(letto.cartelle, (std::vector<QString>{QStringLiteral("/a"), QStringLiteral("/b,c")}));

    // Saving replaces the whole file, so the two folder records of before are gone.
    ASSERT_TRUE(ListaPercorsiImmagini::Salva(file, {QStringLiteral("/standard")}));
    EXPECT_EQ(c.leggi(QStringLiteral("PathImg.txt")), QByteArray("\"Versione:\",\"01.00.00\"\r\n"));
}

TEST(ListaPercorsiImmagini, VersioneERecordTroncati)
{
    CartellaTemporanea c;
    const QString file = c.file(QStringLiteral("PathImg.txt"));
    EXPECT_EQ(ListaPercorsiImmagini::Carica(file).esito, Esito::Mancante);
    struct Caso {
        const char* contenuto;
        Esito esito;
        QString versione;
        std::vector<QString> cartelle;
    };
    // An empty version and an empty file both count as a wrong version, not as a missing file. A
    // last label without its folder is dropped and the list still counts as read.
    const Caso casi[] = {
        {"\"Versione:\",\"02.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n", Esito::VersioneErrata, QStringLiteral("02.00.00"), {}},
        {"\"Versione:\",\"\"\r\n", Esito::VersioneErrata, QString(), {}},
        {"", Esito::VersioneErrata, QString(), {}},
        {"\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n\"Percorso 2\"", Esito::Letta,
         QStringLiteral("01.00.00"), {QStringLiteral("/a")}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.contenuto);
        c.scrivi(QStringLiteral("PathImg.txt"), caso.contenuto);
        const auto letto = ListaPercorsiImmagini::Carica(file);
        EXPECT_EQ(letto.esito, caso.esito);
        EXPECT_EQ(letto.versione, caso.versione);
        EXPECT_EQ(letto.cartelle, caso.cartelle);
    }
}
