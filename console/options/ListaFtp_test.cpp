/*
 * Checks the transaction list against real files in a temporary folder. The first test saves two
 * rows, compares the bytes on disk, loads them and builds the same bytes again; the second runs a
 * table of file contents, good and damaged, and compares the status, the row count and both flags
 * of each load.
 */
#include "console/options/ListaFtp.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

namespace {

using Esito = ListaFtp::Caricamento::Esito;

// The version record that a loadable file starts with; the case of another version spells out its
// own.
const QByteArray Versione = "\"Versione:\",\"01.00.00\"\r\n";

} // namespace

// What the dialog saves reads back byte for byte: Windows-1252 text, CR LF, quoted fields.
TEST(ListaFtp, SalvataggioELetturaSonoEsatti)
{
    CartellaTemporanea c;
    const std::vector<ListaFtp::Riga> righe = {
        {0, QStringLiteral("Dall'Host al Pc"), QStringLiteral("/dati/uscita/*.txt"), QStringLiteral("<PATH>/Arrivi/")},
        {1, QStringLiteral("Dal Pc all'Host"), QStringLiteral("/in/città.evl"), QStringLiteral("/srv/uscita/città.evl")},
    };
    const QString file = c.file(QStringLiteral("ListFtp.txt"));
    ASSERT_TRUE(ListaFtp::Salva(file, righe));
    const QByteArray scritto = c.leggi(QStringLiteral("ListFtp.txt"));
    // In Windows-1252 the accented letter is the single byte E0, not the two bytes of UTF-8. The
    // dot after it ends the hex escape, as it is no hex digit.
    EXPECT_EQ(scritto, Versione + "0,\"Dall'Host al Pc\",\"/dati/uscita/*.txt\",\"<PATH>/Arrivi/\"\r\n"
                                  "1,\"Dal Pc all'Host\",\"/in/citt\xe0.evl\",\"/srv/uscita/citt\xe0.evl\"\r\n");
    const auto letto = ListaFtp::Carica(file);
    ASSERT_EQ(letto.esito, Esito::Letta);
    EXPECT_TRUE(letto.intera);
    // Fatal on a wrong count, because the next check indexes the second row.
    ASSERT_EQ(letto.righe.size(), 2u);
    EXPECT_EQ(letto.righe[1].host, QStringLiteral("/in/città.evl"));
    EXPECT_EQ(ListaFtp::Contenuto(letto.righe), scritto);
}

TEST(ListaFtp, FileDaLeggere)
{
    struct Caso {
        const char* nome;
        QByteArray contenuto;   // empty: no file
        Esito esito;
        size_t righe;
        bool intera;
        bool troncato;
    };
    // A truncated last record still counts as a whole file and sets only troncato, while a code
    // that is no number clears intera and keeps the one row before it.
    const Caso casi[] = {
        {"mancante", {}, Esito::Mancante, 0, true, false},
        // the fields of a record are read across line ends, as the client reads them
        {"campi su piu righe", Versione + "0,\"Dall'Host al Pc\"\r\n\"/a/b.txt\"\r\n\"/c/\"\r\n", Esito::Letta, 1, true,
         false},
        {"riga vuota in fondo", Versione + "1,\"Dal Pc all'Host\",\"/h/\",\"/p/x\"\r\n\r\n", Esito::Letta, 1, true, false},
        {"ultimo record troncato", Versione + "1,\"Dal Pc all'Host\",\"/h/\",\"/p/x\"\r\n0,\"Dall'Host al Pc\"\r\n",
         Esito::Letta, 1, true, true},
        {"altra versione", "\"Versione:\",\"02.00.00\"\r\n0,\"a\",\"/b/c\",\"/d/\"\r\n", Esito::VersioneErrata, 0, false,
         false},
        {"codice non numerico", Versione + "0,\"a\",\"/b/c\",\"/d/\"\r\nx,\"a\",\"/b/c\",\"/d/\"\r\n", Esito::Letta, 1,
         false, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A new folder for each case, so a file written by one case cannot be found by the next.
        CartellaTemporanea c;
        if (!caso.contenuto.isEmpty())
            c.scrivi(QStringLiteral("ListFtp.txt"), caso.contenuto);
        const auto letto = ListaFtp::Carica(c.file(QStringLiteral("ListFtp.txt")));
        EXPECT_EQ(letto.esito, caso.esito);
        EXPECT_EQ(letto.righe.size(), caso.righe);
        EXPECT_EQ(letto.intera, caso.intera);
        EXPECT_EQ(letto.recordTroncato, caso.troncato);
    }
}
