/*
 * Runs ManutenzioneArchivio in a folder of its own, with a clock the test can move. What happened
 * is read from the labels shown, the log rows, the names and bytes of the files and the stored
 * week. The cases cover a first start, a repeated one, a bad mark, and a file in use, damaged or
 * of an older version. The order of the labels matters, as it shows which steps ran and in what
 * sequence.
 */
#include "console/enginelink/ArchivioDocumenti.h"

#include "common/NumeroSettimana.h"
#include "console/enginelink/testsupport/ProvaArchivio.h"

namespace {

const QString kRiparazione = QStringLiteral("Riparazione 'Archivio Documenti.mdb' in corso...");
const QString kCompattazione = QStringLiteral("Compattazione 'Archivio Documenti.mdb' in corso...");
const QString kArchiviazione = QStringLiteral("Archiviazione 'Archivio Documenti.mdb' in corso...");
// The key under which the console stores the week. Tests also write to it, to start from a chosen
// mark.
const QString kChiave = QStringLiteral("Settimana compattazione archivio");

QString Segno(const ProvaArchivio& prova)
{
    // The default "assente" tells a mark never written from a stored "0".
    return prova.impostazioni().Leggi(kChiave, QStringLiteral("assente"));
}

} // namespace

TEST(ManutenzioneArchivio, PrimoAvvioCreaRiparaCompattaESegnaLaSettimana)
{
    ProvaArchivio prova;
    // Guards the numbers used below: were the fixture's clock moved to another week, this would
    // fail first and say why.
    ASSERT_EQ(NumeroSettimana(prova.adesso.date()), 51);
    prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    EXPECT_EQ(prova.etichette, (QStringList{kRiparazione, kCompattazione}));
    // No row for the repair or the compaction: when they succeed they show a label but log
    // nothing.
    EXPECT_EQ(prova.testi(), (QStringList{QStringLiteral("mobjctDb97_CodiceCreaDatabase> Entra."),
                                          QStringLiteral("mobjctDb97_CodiceCreaDatabase> Esce.")}));
    EXPECT_EQ(Segno(prova), QStringLiteral("51"));
    EXPECT_EQ(prova.jet.VersioneDatabase(), QStringLiteral("05.00.00"));
    // The database alone is left, so neither the creation nor the compaction leaves a work file
    // behind.
    EXPECT_EQ(prova.nomi(), QStringList{QStringLiteral("Archivio Documenti.mdb")});
}

TEST(ManutenzioneArchivio, UnaVoltaPerSettimana)
{
    ProvaArchivio prova;
    prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    prova.etichette.clear();
    prova.righe.clear();
    // Taken after the first upkeep, to show that a second one in the same week does not change a
    // single byte.
    const QByteArray prima = prova.byte();

    // The clock starts on a Monday, so five days on the week is still 51 and the stored mark
    // matches.
    prova.adesso = prova.adesso.addDays(5);   // Saturday of the same week
    prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    EXPECT_TRUE(prova.etichette.isEmpty());
    EXPECT_TRUE(prova.righe.empty());
    EXPECT_EQ(prova.byte(), prima);

    // Weeks turn on Sunday here: the sixth day after that Monday is already in week 52, and the
    // repair and compaction run again.
    prova.adesso = prova.adesso.addDays(1);   // Sunday: a new week
    prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    EXPECT_EQ(prova.etichette, (QStringList{kRiparazione, kCompattazione}));
    EXPECT_EQ(Segno(prova), QStringLiteral("52"));
}

TEST(ManutenzioneArchivio, UnSegnoNonValidoValeZeroConUnAvviso)
{
    // One value above the range, one below and two that are not whole numbers. "51x" matters most:
    // read as 51 it would match the current week and the upkeep would be skipped.
    for (const char* segno : {"300", "-1", "abc", "51x"}) {
        SCOPED_TRACE(segno);
        ProvaArchivio prova;
        ASSERT_TRUE(prova.impostazioni().Scrivi(kChiave, QString::fromLatin1(segno)));
        prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
        EXPECT_TRUE(prova.testi().contains(QStringLiteral("ManutenzioneArchivio> Valore di 'Settimana compattazione archivio' "
                                                          "non valido: '%1', vale 0").arg(QLatin1String(segno))));
        EXPECT_EQ(prova.etichette, (QStringList{kRiparazione, kCompattazione}));
        // The bad value does not stay: a successful upkeep overwrites it with the current week.
        EXPECT_EQ(Segno(prova), QStringLiteral("51"));
    }
}

TEST(ManutenzioneArchivio, UnFileInUsoSaltaLaManutenzioneETieneIlSegno)
{
    ProvaArchivio prova;
    ASSERT_TRUE(prova.jet.CreaDatabase());
    // Any mark other than 51 would do; it makes the weekly part run and can be told from a newly
    // written one.
    ASSERT_TRUE(prova.impostazioni().Scrivi(kChiave, QStringLiteral("7")));
    prova.righe.clear();
    const QByteArray prima = prova.byte();
    {
        // Held open throughout the upkeep, which therefore finds the file in use. The block ends
        // it before the bytes are compared.
        const auto altro = prova.jet.ApriDatabase();
        prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    }
    // The repair label is shown before the file is found in use; the compaction is not reached.
    EXPECT_EQ(prova.etichette, QStringList{kRiparazione});
    EXPECT_EQ(prova.testi(), QStringList{QStringLiteral("ManutenzioneArchivio> Database in uso: riparazione e "
                                                        "compattazione rimandate")});
    EXPECT_EQ(prova.righe.back().second, lgmAvviso);
    // The old mark stays, so the postponed work is due again at the next start.
    EXPECT_EQ(Segno(prova), QStringLiteral("7"));
    EXPECT_EQ(prova.byte(), prima);
    EXPECT_EQ(prova.nomi(), QStringList{QStringLiteral("Archivio Documenti.mdb")});
}

TEST(ManutenzioneArchivio, UnFileDanneggiatoVaNellArchivioEneNasceUnoNuovo)
{
    ProvaArchivio prova;
    // The 21 characters repeated 300 times make 6300 bytes of plain text, which SQLite does not
    // recognise as a database.
    const QByteArray danneggiato = QByteArray("non sono un database ").repeated(300);
    prova.cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), danneggiato);
    prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    EXPECT_EQ(prova.etichette, (QStringList{kRiparazione, kArchiviazione, kCompattazione}));
    // The file exists, so an update is tried first and fails with 3343. The creation comes later,
    // once the repair has failed too and the file has been archived.
    EXPECT_EQ(prova.testi(),
              (QStringList{QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Entra."),
                           QStringLiteral("mobjctDb97_CodiceAggiornaDatabase> Esce. Errore: 3343 - Formato di database non "
                                          "riconosciuto '%1'.").arg(prova.file()),
                           QStringLiteral("mobjctDb97_CodiceCreaDatabase> Entra."),
                           QStringLiteral("mobjctDb97_CodiceCreaDatabase> Esce.")}));
    EXPECT_EQ(prova.nomi(), (QStringList{QStringLiteral("Archivio Documenti 20261214_231507.zip"),
                                         QStringLiteral("Archivio Documenti.mdb")}));
    // The damaged bytes are kept whole in the archive, so nothing is lost when the new database
    // takes over the name.
    EXPECT_EQ(Voce(prova.cartella.file(QStringLiteral("Archivio Documenti 20261214_231507.zip"))).second, danneggiato);
    EXPECT_EQ(prova.jet.VersioneDatabase(), QStringLiteral("05.00.00"));
    EXPECT_EQ(Segno(prova), QStringLiteral("51"));
}

TEST(ManutenzioneArchivio, UnFileDiVecchiaVersioneVieneMigrato)
{
    ProvaArchivio prova;
    {
        // Builds an old layout by hand, with the fax number in the single table Documenti. The
        // block closes the database before its version label is set.
        const auto aperto = prova.jet.NuovoDatabase();
        ASSERT_TRUE(aperto);
        Esegui(aperto->Database(), QStringLiteral("CREATE TABLE Documenti (IDDocumento TEXT NOT NULL PRIMARY KEY, "
                                                  "TipoDocumento INTEGER, NumeroFax TEXT)"));
        Esegui(aperto->Database(), QStringLiteral("INSERT INTO Documenti VALUES ('F1', 1, '0212345')"));
    }
    // This older label differs from the current version, so the update handler goes on to the
    // migration.
    prova.jet.setVersioneDatabase(QStringLiteral("01.02.00"));
    prova.archivio.ManutenzioneArchivio(prova.lblCaricamento());
    EXPECT_EQ(prova.jet.VersioneDatabase(), QStringLiteral("05.00.00"));
    const auto aperto = prova.jet.ApriDatabase();
    // The row is read through the new fax view, so it shows that the data moved into the new
    // layout and not just that the label changed.
    EXPECT_EQ(Righe(aperto->Database(), QStringLiteral("SELECT IDDocumento, NumeroFax FROM QryDocumentiFax")),
              QStringList{QStringLiteral("F1|0212345")});
    EXPECT_EQ(prova.etichette, (QStringList{kRiparazione, kCompattazione}));
}
