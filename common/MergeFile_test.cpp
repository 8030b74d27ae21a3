/*
 * Runs MergeFile on real files in a temporary folder and compares the bytes left in the
 * destination. The tests cover line ends, origins and destinations that cannot be used, and a
 * write that fails after both files were opened.
 */
#include "common/MergeFile.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(MergeFile, AccodaLeRigheConCrLf)
{
    struct Caso { const char* origine; const char* attesa; };
    const Caso casi[] = {
        {"a\r\nb\r\n", "prima\r\na\r\nb\r\n"},
        {"a\rb", "prima\r\na\r\nb\r\n"},           // CR alone ends a line, the last line gets its end
        {"a\nb\r\n", "prima\r\na\nb\r\n"},          // a lone LF stays inside the line
        {"\r\n\r\n", "prima\r\n\r\n\r\n"},
        {"", "prima\r\n"},
        {"\xe8\x81z", "prima\r\n\xe8\x81z\r\n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.origine);
        CartellaTemporanea cartella;
        // Built from a C string, so a case cannot hold a NUL byte: the content would stop there.
        const QByteArray origine(c.origine);
        const QString o = cartella.scrivi(QStringLiteral("o.txt"), origine);
        const QString d = cartella.scrivi(QStringLiteral("d.txt"), "prima\r\n");
        EXPECT_EQ(MergeFile(o, d), EsitoMergeFile::Unito);
        EXPECT_EQ(cartella.leggi(QStringLiteral("d.txt")), QByteArray(c.attesa));
        // The origin must keep its own line ends; only the appended copy is changed.
        EXPECT_EQ(cartella.leggi(QStringLiteral("o.txt")), origine);
    }
}

TEST(MergeFile, EsitiSenzaOrigineOSenzaDestinazione)
{
    CartellaTemporanea cartella;
    const QString d = cartella.file(QStringLiteral("nuovo.txt"));
    EXPECT_EQ(MergeFile(cartella.file(QStringLiteral("manca.txt")), d), EsitoMergeFile::OrigineAssente);
    // The origin is checked before the destination is opened, since opening it for append would
    // create it.
    EXPECT_FALSE(QFile::exists(d));
    // A folder exists but is not a file, so as an origin it counts as missing.
    EXPECT_EQ(MergeFile(cartella.path(), d), EsitoMergeFile::OrigineAssente);

    const QString o = cartella.scrivi(QStringLiteral("o.txt"), "x");
    EXPECT_EQ(MergeFile(o, d), EsitoMergeFile::Unito);
    EXPECT_EQ(cartella.leggi(QStringLiteral("nuovo.txt")), QByteArray("x\r\n"));

    // Opening creates a missing file but not a missing folder, so this open fails, as does the one
    // on a folder below.
    EXPECT_EQ(MergeFile(o, cartella.file(QStringLiteral("manca/d.txt"))), EsitoMergeFile::Errore);
    EXPECT_EQ(MergeFile(o, cartella.path()), EsitoMergeFile::Errore);
    EXPECT_EQ(MessaggioErroreMergeFile(QStringLiteral("/x/d.txt")),
              QStringLiteral("MergeFile> Errore in fase di apertura del file di destinazione= '/x/d.txt'"));
}

TEST(MergeFile, UnaScritturaFallitaEUnErrore)
{
    // On Linux this device opens normally and refuses writes as if the disk were full, which
    // reaches the failure branch after the opens; elsewhere the test is skipped.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full manca";
    CartellaTemporanea cartella;
    const QString o = cartella.scrivi(QStringLiteral("o.txt"), QByteArray(200000, 'a'));
    EXPECT_EQ(MergeFile(o, QStringLiteral("/dev/full")), EsitoMergeFile::Errore);
}
