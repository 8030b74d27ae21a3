/*
 * These tests run the group against a real temporary folder and look at file contents and folder
 * listings before and after delivery. Inner scopes end the group's life early, so that the cleanup
 * in its destructor can be checked from outside.
 */
#include "common/ScritturaRaggruppata.h"

#include "common/Percorsi.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Hidden entries are listed because the temporary names begin with a dot; without them a leftover
// would go unnoticed.
QStringList Contenuto(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(ScritturaRaggruppata, IFileArrivanoAlloroPostoSoloAllaConsegna)
{
    CartellaTemporanea tmp;
    tmp.scrivi("a/vecchio.hst", "vecchio");
    tmp.scrivi("fuori/prezioso", "non toccare");
    // The link leads outside the folder being written, to show that delivery replaces the link and
    // leaves its target alone.
    ASSERT_TRUE(QFile::link(tmp.file("fuori/prezioso"), tmp.file("a/link.cdo")));
    {
        ScritturaRaggruppata gruppo;
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("a/vecchio.hst"), "nuovo"));
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("a/1.cdo"), "uno"));
        // The temporary file is created beside its destination, so a missing folder fails here
        // already, and the same path can be written again once the folder exists.
        EXPECT_FALSE(gruppo.Scrivi(tmp.file("b/2.cdi"), "due"));   // no such folder yet
        QDir().mkpath(tmp.file("b"));
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("b/2.cdi"), "due"));
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("a/link.cdo"), "al posto del link"));
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("a/annullato"), "x"));
        gruppo.Annulla(tmp.file("a/annullato"));
        // The second save of one path cancels the first, whose temporary file is removed at once.
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("a/1.cdo"), "uno, riscritto"));
        // nothing is in place yet
        EXPECT_EQ(tmp.leggi("a/vecchio.hst"), QByteArray("vecchio"));
        EXPECT_FALSE(QFileInfo::exists(tmp.file("a/1.cdo")));
        EXPECT_TRUE(gruppo.Consegna().isEmpty());
        EXPECT_TRUE(gruppo.Vuota());
    }
    // The exact listing also proves that the cancelled file never arrived and that no temporary
    // file stayed behind.
    EXPECT_EQ(Contenuto(tmp.file("a")), (QStringList {"1.cdo", "link.cdo", "vecchio.hst"}));
    EXPECT_EQ(tmp.leggi("a/vecchio.hst"), QByteArray("nuovo"));
    EXPECT_EQ(tmp.leggi("a/1.cdo"), QByteArray("uno, riscritto"));
    EXPECT_EQ(tmp.leggi("b/2.cdi"), QByteArray("due"));
    EXPECT_FALSE(QFileInfo(tmp.file("a/link.cdo")).isSymLink());
    EXPECT_EQ(tmp.leggi("fuori/prezioso"), QByteArray("non toccare"));
}

TEST(ScritturaRaggruppata, UnSalvataggioPiuRecenteVinceEIlNonConsegnatoSparisce)
{
    CartellaTemporanea tmp;
    QDir().mkpath(tmp.file("d"));
    {
        ScritturaRaggruppata gruppo;
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("d/0A.hst"), "dall'importazione"));
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("d/0B.hst"), "dall'importazione"));
        // The path was empty when the group wrote 0A, so finding a file there at delivery marks it
        // as the newer save.
        ASSERT_TRUE(Percorsi::ScriviAtomico(tmp.file("d/0A.hst"), "salvato dopo"));
        // Giving way to a newer save is not a failure, hence the empty list although 0A was
        // dropped.
        EXPECT_TRUE(gruppo.Consegna().isEmpty());
        // Written after a delivery, this shows the group can be reused; leaving the scope
        // undelivered must remove it.
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("d/0C.hst"), "mai consegnato"));
    }
    EXPECT_EQ(tmp.leggi("d/0A.hst"), QByteArray("salvato dopo"));
    EXPECT_EQ(tmp.leggi("d/0B.hst"), QByteArray("dall'importazione"));
    EXPECT_EQ(Contenuto(tmp.file("d")), (QStringList {"0A.hst", "0B.hst"}));
}

TEST(ScritturaRaggruppata, MoltiDatiSincronizzatiMentreSiScriveEPoiConsegnatiOScartati)
{
    CartellaTemporanea tmp;
    QDir().mkpath(tmp.file("d"));
    // Two make 34 MiB, past the 32 MiB threshold, while one alone stays below it.
    const QByteArray grande(17 << 20, 'x');   // two of them start a sync while the group writes on
    {
        ScritturaRaggruppata gruppo;
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("d/scartato1"), grande));
        ASSERT_TRUE(gruppo.Scrivi(tmp.file("d/scartato2"), grande));
    }
    EXPECT_TRUE(Contenuto(tmp.file("d")).isEmpty());
    ScritturaRaggruppata gruppo;
    // The second save starts the background sync and resets the count, so the third is left for
    // Consegna to sync. The name at the end tells the contents apart.
    for (const char* nome : {"d/1", "d/2", "d/3"})
        ASSERT_TRUE(gruppo.Scrivi(tmp.file(nome), grande + nome));
    EXPECT_TRUE(gruppo.Consegna().isEmpty());
    EXPECT_EQ(Contenuto(tmp.file("d")), (QStringList {"1", "2", "3"}));
    EXPECT_EQ(tmp.leggi("d/3"), grande + "d/3");
}
