/*
 * Checks the rotation of the history database on real files: the archive's name, the size limit,
 * forced runs, the packed content, a journal left beside the file, failures that must keep the
 * database, and the clearing of interrupted work files. The fixture supplies the folder, the clock
 * and the recorded labels and log lines. A test prepares files, runs the rotation and compares the
 * folder's names, then reads the archive's entry back where the content matters.
 */
#include "console/enginelink/RotazioneArchivio.h"

#include "console/enginelink/testsupport/ProvaArchivio.h"

namespace {

// The archive's name at the fixture's starting moment, 14 December 2026 at 23:15:07. It can be
// foretold because the rotation takes its time from the clock passed in.
const QString kArchivio = QStringLiteral("Archivio Documenti 20261214_231507.zip");
const QString kEtichetta = QStringLiteral("Archiviazione 'Archivio Documenti.mdb' in corso...");

// Grows or cuts the file to the given size, keeping what it holds up to there; added bytes read as
// zero. It returns void because the ASSERT macros leave the function with a plain return, so a
// failure here does not stop the calling test.
void Dimensione(const QString& file, qint64 dimensione)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(dimensione));   // sparse: no blocks written
}

} // namespace

TEST(RotazioneArchivio, NomeDellArchivio)
{
    const QDateTime momento(QDate(2026, 12, 14), QTime(23, 15, 7));
    struct Caso {
        const char* file;
        const char* archivio;
    };
    // The last point is sought in the whole path: in "archivio.vecchio.mdb" only ".mdb" goes, and
    // in "/dati.velmora/Archivio" the cut falls in the folder's name. A point at index 0, as in
    // ".mdb", does not count, so that name stays whole.
    const Caso casi[] = {
        {"/dati/Archivio Documenti.mdb", "/dati/Archivio Documenti 20261214_231507.zip"},
        {"/dati/archivio.vecchio.mdb", "/dati/archivio.vecchio 20261214_231507.zip"},
        {"/dati.velmora/Archivio", "/dati 20261214_231507.zip"},
        {"/dati/Archivio", "/dati/Archivio 20261214_231507.zip"},
        {".mdb", ".mdb 20261214_231507.zip"},
        {"Archivio", "Archivio 20261214_231507.zip"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RotazioneArchivio::NomeArchivio(QString::fromUtf8(c.file), momento), QString::fromUtf8(c.archivio)) << c.file;
    // Month, day, hour, minute and second below ten keep their leading zero, so the stamp has a
    // fixed length, which the search for work files relies on.
    EXPECT_EQ(RotazioneArchivio::NomeArchivio(QStringLiteral("/d/a.mdb"), QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("/d/a 20270102_030405.zip"));
}

TEST(RotazioneArchivio, OltreIlLimiteDiDimensioneSiArchiviaAlLimiteNo)
{
    ProvaArchivio prova;
    prova.cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), QByteArray());
    // Exactly at the limit the file stays, as the comparison is "not greater". The label stays
    // empty because that return comes before the progress text.
    Dimensione(prova.file(), RotazioneArchivio::kDimensioneMassima);
    prova.archivio.ArchiviaDatabase(prova.file(), false, prova.lblCaricamento());
    EXPECT_EQ(QFileInfo(prova.file()).size(), 600000000);
    EXPECT_EQ(prova.nomi(), QStringList{QStringLiteral("Archivio Documenti.mdb")});
    EXPECT_TRUE(prova.etichette.isEmpty());

    // One byte over the limit is enough. A file of zeros is no SQLite database and does not open,
    // but only a database in use stops the rotation at that step, so it is packed without a log
    // line.
    Dimensione(prova.file(), 600000001);
    prova.archivio.ArchiviaDatabase(prova.file(), false, prova.lblCaricamento());
    EXPECT_EQ(prova.nomi(), QStringList{kArchivio});
    EXPECT_EQ(prova.etichette, QStringList{kEtichetta});
    EXPECT_TRUE(prova.righe.empty());
    const auto voce = Voce(prova.cartella.file(kArchivio));
    EXPECT_EQ(voce.first, QStringLiteral("Archivio Documenti.mdb"));
    // The entry is unpacked whole into memory, some 600 MB. Size and number of zero bytes together
    // prove that nothing was cut or altered.
    EXPECT_EQ(voce.second.size(), 600000001);
    EXPECT_EQ(voce.second.count('\0'), 600000001);
}

TEST(RotazioneArchivio, ForzataArchiviaOgniFileAncheVuotoENessunoSeManca)
{
    ProvaArchivio prova;
    // Forcing lifts only the size limit: with no file the rotation returns before the label is
    // set.
    prova.archivio.ArchiviaDatabase(prova.file(), true, prova.lblCaricamento());
    EXPECT_TRUE(prova.nomi().isEmpty());
    EXPECT_TRUE(prova.etichette.isEmpty());

    prova.cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), QByteArray());
    prova.archivio.ArchiviaDatabase(prova.file(), true, prova.lblCaricamento());
    EXPECT_EQ(prova.nomi(), QStringList{kArchivio});
    // The entry holds no bytes at all, so the rotation wrote nothing into the empty file before
    // packing it.
    EXPECT_EQ(Voce(prova.cartella.file(kArchivio)), qMakePair(QStringLiteral("Archivio Documenti.mdb"), QByteArray()));

    // Another name, and the text still names the history database.
    prova.adesso = prova.adesso.addSecs(1);
    const QString altro = prova.cartella.scrivi(QStringLiteral("Storico.mdb"), "storico");
    prova.archivio.ArchiviaDatabase(altro, true, prova.lblCaricamento());
    EXPECT_EQ(Voce(prova.cartella.file(QStringLiteral("Storico 20261214_231508.zip"))),
              qMakePair(QStringLiteral("Storico.mdb"), QByteArray("storico")));
    // Two texts for three calls, since the first one found no file.
    EXPECT_EQ(prova.etichette, (QStringList{kEtichetta, kEtichetta}));
    EXPECT_TRUE(prova.righe.empty());
}

TEST(RotazioneArchivio, LArchivioRilettoEIlDatabase)
{
    ProvaArchivio prova;
    ASSERT_TRUE(prova.jet.CreaDatabase());
    {
        // The connection must end with this block, or the exclusive opening would find the
        // database in use.
        const auto aperto = prova.jet.ApriDatabase();
        Esegui(aperto->Database(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                                  "INSERT INTO DocumentiFax (IDDocumento, OggettoFax) "
                                                  "SELECT 'F' || i, 'oggetto ' || i FROM n"));
    }
    // Taken after the connection has closed, so that these are the final bytes. The entry must
    // equal them, which also shows that opening the file exclusively left it unchanged.
    const QByteArray database = prova.byte();
    prova.righe.clear();
    prova.archivio.ArchiviaDatabase(prova.file(), true, prova.lblCaricamento());
    EXPECT_EQ(prova.nomi(), QStringList{kArchivio});
    EXPECT_EQ(Voce(prova.cartella.file(kArchivio)), qMakePair(QStringLiteral("Archivio Documenti.mdb"), database));
    EXPECT_TRUE(prova.righe.empty());
}

TEST(RotazioneArchivio, UnGiornaleRimastoVieneRisoltoPrima)
{
    // A copy of the file and its journal taken in the middle of a transaction: a hot journal.
    ProvaArchivio prova;
    // Built in another folder, so that the original and its journal do not turn up among the names
    // checked later.
    const QString originale = prova.altrove.file(QStringLiteral("originale.mdb"));
    {
        // The handle lives in its own block because Qt wants no copy of a connection left when
        // removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("originale"));
        db.setDatabaseName(originale);
        ASSERT_TRUE(db.open());
        Esegui(db, QStringLiteral("CREATE TABLE t (x)"));
        Esegui(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                  "INSERT INTO t SELECT printf('%0200d', i) FROM n"));
        // With room for five pages only, the update of 2000 rows of 200 characters cannot stay in
        // memory: SQLite writes changed pages to the file before the commit, with the old ones in
        // the journal.
        Esegui(db, QStringLiteral("PRAGMA cache_size = 5"));
        Esegui(db, QStringLiteral("BEGIN"));
        Esegui(db, QStringLiteral("UPDATE t SET x = 'cambiato'"));
        // Both copies must be made between the update and the rollback, and the journal must bear
        // the copy's name plus "-journal" for SQLite to find it.
        ASSERT_TRUE(QFile::copy(originale, prova.file()));
        ASSERT_TRUE(QFile::copy(originale + QStringLiteral("-journal"), prova.file() + QStringLiteral("-journal")));
        Esegui(db, QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("originale"));
    prova.archivio.ArchiviaDatabase(prova.file(), true, prova.lblCaricamento());
    // Neither database nor journal is left. Had the journal stayed, the rotation would have logged
    // an error and kept the file.
    EXPECT_EQ(prova.nomi(), QStringList{kArchivio});
    EXPECT_TRUE(prova.righe.empty());

    // The archived bytes are opened alone, without a journal, so they must be a complete database
    // by themselves.
    const QString estratto = prova.altrove.scrivi(QStringLiteral("estratto.mdb"), Voce(prova.cartella.file(kArchivio)).second);
    CJet351 jet;
    jet.setPercorsoDatabase(prova.altrove.path());
    jet.setNomeDatabase(QStringLiteral("estratto.mdb"));
    const auto aperto = jet.ApriDatabase();
    ASSERT_TRUE(aperto);
    EXPECT_EQ(aperto->ControllaIntegrita(false), QStringLiteral("ok"));
    // "2000|0" means that the rows are all there and none holds 'cambiato': the unfinished update
    // was rolled back before packing.
    EXPECT_EQ(Righe(aperto->Database(), QStringLiteral("SELECT count(*), sum(x = 'cambiato') FROM t")),
              QStringList{QStringLiteral("2000|0")});
}

TEST(RotazioneArchivio, SenzaArchivioIntegroIlDatabaseResta)
{
    ProvaArchivio prova;
    ASSERT_TRUE(prova.jet.CreaDatabase());
    const QByteArray database = prova.byte();
    prova.righe.clear();

    // The archive's name is taken by a folder.
    ASSERT_TRUE(QDir().mkdir(prova.cartella.file(kArchivio)));
    prova.archivio.ArchiviaDatabase(prova.file(), true, prova.lblCaricamento());
    EXPECT_EQ(prova.byte(), database);
    ASSERT_EQ(prova.righe.size(), 1u);
    // Only the start is compared, as the rest of the text comes from the archive writer.
    EXPECT_TRUE(prova.testi().first().startsWith(QStringLiteral("ZippaFile> Impossibile creare l'archivio '")
                                                 + prova.cartella.file(kArchivio) + QStringLiteral("': ")));
    EXPECT_EQ(prova.righe[0].second, lgmErrore);
    ASSERT_TRUE(QDir().rmdir(prova.cartella.file(kArchivio)));

    // Someone else has the database open.
    prova.righe.clear();
    {
        // This connection stays open during the rotation, which must give up before packing; hence
        // no archive among the names below.
        const auto altro = prova.jet.ApriDatabase();
        prova.archivio.ArchiviaDatabase(prova.file(), true, prova.lblCaricamento());
    }
    EXPECT_EQ(prova.byte(), database);
    EXPECT_EQ(prova.testi(), QStringList{QStringLiteral("ArchiviaDatabase> Impossibile archiviare '") + prova.file()
                                         + QStringLiteral("': il database è in uso")});
    EXPECT_EQ(prova.nomi(), QStringList{QStringLiteral("Archivio Documenti.mdb")});
}

// A rotation killed part-way leaves its hidden work file beside the database: the next one, whether it archives
// or not and with or without a database, removes such files with a line each and leaves every other file.
TEST(RotazioneArchivio, IFileDiLavoroDiUnaRotazioneInterrottaVanno)
{
    ProvaArchivio prova;
    prova.cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), "piccolo");
    const QString lungo = QString(120, u'L');
    // The digits of the moment may differ from the model's, so 1999 matches as well. The numbers
    // "0" and "3fa9c0d1e2f3a4b5" are the shortest and longest accepted, 1 and 16 hexadecimal
    // digits.
    const QStringList vanno = {
        QStringLiteral(".Archivio Documenti 19991231_235959.zip.0.tmp"),
        QStringLiteral(".Archivio Documenti 20261201_101010.zip.3fa9c0d1e2f3a4b5.tmp"),
        u'.' + lungo.left(100) + QStringLiteral(".ab12.tmp"),   // the writer cuts a long name to 100
    };
    // Each name misses in one respect: no leading point, not an archive's name, a date of seven
    // digits, "xyz" not hexadecimal, another database, 99 characters instead of 100.
    const QStringList restano = {
        QStringLiteral("Archivio Documenti 20261201_101010.zip"),
        QStringLiteral(".Archivio Documenti.mdb.3fa9.tmp"),
        QStringLiteral(".Archivio Documenti 2026120_101010.zip.3fa9.tmp"),
        QStringLiteral(".Archivio Documenti 20261201_101010.zip.xyz.tmp"),
        QStringLiteral(".Storico 20261201_101010.zip.3fa9.tmp"),
        u'.' + lungo.left(99) + QStringLiteral(".ab12.tmp"),
    };
    for (const QString& nome : vanno + restano)
        prova.cartella.scrivi(nome, "x");

    // Seven bytes, not forced: nothing is archived, but the clearing runs before the size is
    // looked at.
    prova.archivio.ArchiviaDatabase(prova.file(), false, prova.lblCaricamento());
    // This database does not exist, and the clearing still runs first. It takes the file with the
    // cut name, which the first call left because it belongs to another database.
    prova.archivio.ArchiviaDatabase(prova.cartella.file(lungo + QStringLiteral(".mdb")), true, prova.lblCaricamento());
    QStringList attesi = restano;
    attesi << QStringLiteral("Archivio Documenti.mdb");
    attesi.sort();
    QStringList nomi = prova.nomi();
    nomi.sort();
    EXPECT_EQ(nomi, attesi);
    QStringList righe;
    for (const QString& nome : vanno)
        righe << QStringLiteral("ArchiviaDatabase> Rimosso il file di lavoro '%1' di un'archiviazione interrotta")
                     .arg(prova.cartella.file(nome));
    // The order counts: the first call lists its folder by name, 1999 before 2026, and the second
    // call adds the long name.
    EXPECT_EQ(prova.testi(), righe);
    EXPECT_EQ(prova.tipi(), QList<LogTipiEventi>(3, lgmAvviso));
    EXPECT_TRUE(prova.etichette.isEmpty());
}
