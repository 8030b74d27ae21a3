/*
 * Runs CJet351 against real SQLite files in temporary folders and checks both its answers and the
 * bytes left on disk. Most tests build a Banca, fill it with CreaSchema and look at the result
 * through Conta, Integrita and Leggi, which open the file anew on each call. An open database
 * holds a lock that makes repair and compaction fail, so handles that would be in the way sit in
 * inner blocks and are gone before the next step. Damage and obstacles are made by hand, with
 * Scrivi over one page or a folder at the temporary path.
 */
#include "components/jet/CJet351.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// A CJet351 on "Archivio Documenti.mdb" in a fresh folder.
struct Banca {
    CartellaTemporanea cartella;
    CJet351 jet;
    Banca()
    {
        // The folder comes first: a name set without one raises error 76.
        jet.setPercorsoDatabase(cartella.path());
        jet.setNomeDatabase(QStringLiteral("Archivio Documenti"));
    }
    // Repair and compaction build their copy under this name, the file name with a tilde in front,
    // in the same folder.
    QString temporaneo() const { return cartella.file(QStringLiteral("~Archivio Documenti.mdb")); }
};

// A failed ASSERT leaves only this function; the caller goes on with its next statement.
void Esegui(QSqlQuery& query, const QString& sql)
{
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

// The create handler: a table of documents with many rows, so that the file spans many pages.
void CreaSchema(CJet351& jet, int righe)
{
    const auto aperto = jet.NuovoDatabase();
    ASSERT_TRUE(aperto);
    // The locals go in reverse order, query, database, aperto, so no copy of the connection is
    // left when aperto removes it and releases its lock.
    QSqlDatabase database = aperto->Database();
    QSqlQuery query(database);
    Esegui(query, QStringLiteral("CREATE TABLE Documenti (Id INTEGER PRIMARY KEY, Testo TEXT NOT NULL)"));
    Esegui(query, QStringLiteral("CREATE INDEX DocumentiTesto ON Documenti (Testo)"));
    Esegui(query, QStringLiteral("CREATE VIEW Lunghi AS SELECT Id FROM Documenti WHERE length(Testo) > 10"));
    // One transaction for all the rows: outside it each INSERT would be committed and synced on
    // its own.
    database.transaction();
    query.prepare(QStringLiteral("INSERT INTO Documenti (Id, Testo) VALUES (?, ?)"));
    for (int i = 1; i <= righe; ++i) {
        query.addBindValue(i);
        // For i = 1 the text is 12 characters taken 8 times, 96 in all; every row passes the 10 of
        // the view, so Lunghi has as many rows as Documenti.
        query.addBindValue(QStringLiteral("documento %1 ").arg(i).repeated(8));
        ASSERT_TRUE(query.exec());
    }
    ASSERT_TRUE(database.commit());
}

// The first column of the first row; -1 stands for a failed open or query, so that neither passes
// for a count of zero.
qint64 Conta(CJet351& jet, const QString& sql)
{
    const auto aperto = jet.ApriDatabase();
    if (!aperto)
        return -1;
    QSqlQuery query(aperto->Database());
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QString Integrita(CJet351& jet)
{
    const auto aperto = jet.ApriDatabase();
    return aperto ? aperto->ControllaIntegrita(false) : QStringLiteral("non apribile");
}

QByteArray Leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Scrivi(const QString& percorso, qint64 posizione, const QByteArray& dati)
{
    QFile file(percorso);
    // ReadWrite keeps the existing content, where WriteOnly alone would empty the file before the
    // seek.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(posizione));
    ASSERT_EQ(file.write(dati), dati.size());
}

template <typename F>
void AttendiErrore(F&& azione, long numero)
{
    try {
        azione();
        FAIL() << "nessun errore";
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), numero);
        EXPECT_EQ(errore.Source(), QStringLiteral("ClsJet351"));
    }
}

} // namespace

TEST(CJet351NomeEPercorso, NomeRicevePoiMdbSoloSeManca)
{
    struct Caso { const char* nome; const char* atteso; };
    // The suffix is compared without regard to case and must be the whole ".mdb": "dati.mdbx" and
    // a bare "mdb" do not have it, so both get it added.
    const Caso casi[] = {
        {"Archivio Documenti", "Archivio Documenti.mdb"},
        {"Formati.mdb", "Formati.mdb"},
        {"Formati.MDB", "Formati.MDB"},
        {"Formati.mDb", "Formati.mDb"},
        {"dati.mdbx", "dati.mdbx.mdb"},
        {"mdb", "mdb.mdb"},
    };
    CartellaTemporanea cartella;
    CJet351 jet;
    // The final slash is dropped on the way in, otherwise FileDatabase would hold two of them.
    jet.setPercorsoDatabase(cartella.path() + QLatin1Char('/'));
    EXPECT_EQ(jet.PercorsoDatabase(), cartella.path());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        jet.setNomeDatabase(QString::fromUtf8(c.nome));
        EXPECT_EQ(jet.NomeDatabase(), QString::fromUtf8(c.atteso));
        EXPECT_EQ(jet.FileDatabase(), cartella.path() + QLatin1Char('/') + QString::fromUtf8(c.atteso));
    }
}

TEST(CJet351NomeEPercorso, ErroriNumeratiETeniIlValorePrecedente)
{
    CartellaTemporanea cartella;
    CJet351 jet;
    EXPECT_EQ(jet.FileDatabase(), QString());
    AttendiErrore([&] { jet.setNomeDatabase(QStringLiteral("Archivio")); }, 76);
    AttendiErrore([&] { jet.setPercorsoDatabase(QString()); }, 76);
    AttendiErrore([&] { jet.setPercorsoDatabase(QStringLiteral("/")); }, 76);
    jet.setPercorsoDatabase(cartella.path());
    AttendiErrore([&] { jet.setPercorsoDatabase(cartella.file(QStringLiteral("manca"))); }, 76);
    EXPECT_EQ(jet.PercorsoDatabase(), cartella.path());
    AttendiErrore([&] { jet.setNomeDatabase(QString()); }, 75);
    // Neither name was accepted, so the path stays empty although the folder is set.
    EXPECT_EQ(jet.FileDatabase(), QString());
    EXPECT_EQ(jet.Versione(), QStringLiteral("01.00.00"));
}

TEST(CJet351SenzaFile, OgniOperazioneNonFaNulla)
{
    CJet351 vuoto;
    EXPECT_FALSE(vuoto.ApriDatabase());
    EXPECT_FALSE(vuoto.RiparaDatabase());
    EXPECT_FALSE(vuoto.CompattaDatabase());
    EXPECT_EQ(vuoto.VersioneDatabase(), QString());
    vuoto.setVersioneDatabase(QStringLiteral("1"));

    Banca banca;  // folder and name set, file missing
    EXPECT_FALSE(banca.jet.ApriDatabase());
    EXPECT_FALSE(banca.jet.RiparaDatabase());
    EXPECT_FALSE(banca.jet.CompattaDatabase());
    EXPECT_EQ(banca.jet.VersioneDatabase(), QString());
    banca.jet.setVersioneDatabase(QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(banca.jet.FileDatabase()));
}

TEST(CJet351Eventi, CreazioneRispondeIlGestore)
{
    Banca banca;
    EXPECT_FALSE(banca.jet.CreaDatabase());  // nobody answers

    // The slot answers through a bool reference, so it must run before the emission returns; a
    // queued call would come too late to set it.
    QObject::connect(&banca.jet, &CJet351::CodiceCreaDatabase, &banca.jet,
                     [&](bool& riuscita) {
                         CreaSchema(banca.jet, 10);
                         riuscita = true;
                     },
                     Qt::DirectConnection);
    EXPECT_TRUE(banca.jet.CreaDatabase());
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Documenti")), 10);
    EXPECT_FALSE(banca.jet.NuovoDatabase());  // never over an existing file
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Lunghi")), 10);
}

TEST(CJet351Eventi, AggiornamentoPassaLaVersioneEAggiornaLaProprieta)
{
    Banca banca;
    CreaSchema(banca.jet, 1);
    // CreaSchema makes no Proprieta table, and its absence reads as an empty version.
    EXPECT_EQ(banca.jet.VersioneDatabase(), QString());
    EXPECT_FALSE(banca.jet.AggiornaDatabase());

    QStringList ricevute;
    QObject::connect(&banca.jet, &CJet351::CodiceAggiornaDatabase, &banca.jet,
                     [&](const QString& corrente, bool& riuscito) {
                         ricevute << corrente;
                         // The handler opens the file itself and then sets the version with this
                         // handle still open, so AggiornaDatabase must not hold the file
                         // exclusively while it emits.
                         const auto aperto = banca.jet.ApriDatabase();
                         QSqlQuery query(aperto->Database());
                         riuscito = query.exec(QStringLiteral("ALTER TABLE Documenti ADD COLUMN Stato INTEGER"));
                         banca.jet.setVersioneDatabase(QStringLiteral("2.0"));
                     },
                     Qt::DirectConnection);
    banca.jet.setVersioneDatabase(QStringLiteral("1.0"));
    EXPECT_EQ(banca.jet.VersioneDatabase(), QStringLiteral("1.0"));
    EXPECT_TRUE(banca.jet.AggiornaDatabase());
    EXPECT_EQ(ricevute, QStringList{QStringLiteral("1.0")});
    EXPECT_EQ(banca.jet.VersioneDatabase(), QStringLiteral("2.0"));
    // count(Stato) skips nulls: the one row has no Stato, so 0 proves that the column exists,
    // while a missing column would give -1.
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(Stato) FROM Documenti")), 0);
    // The version was written twice, 1.0 and 2.0, and the second took the place of the first.
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Proprieta")), 1);
}

TEST(CJet351Versione, TestoConApiciResta)
{
    Banca banca;
    CreaSchema(banca.jet, 1);
    // Pasted between quotes in an SQL text, this would end the literal at the apostrophe and leave
    // the rest to be read as SQL.
    const QString versione = QStringLiteral("1'); DROP TABLE Documenti; --");
    banca.jet.setVersioneDatabase(versione);
    EXPECT_EQ(banca.jet.VersioneDatabase(), versione);
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Documenti")), 1);
}

TEST(CJet351Apertura, EsclusivaSoloSenzaAltriUtenti)
{
    Banca banca;
    CreaSchema(banca.jet, 1);
    {
        const auto primo = banca.jet.ApriDatabase();
        const auto secondo = banca.jet.ApriDatabase();
        ASSERT_TRUE(primo && secondo);
        EXPECT_NE(primo->Database().connectionName(), secondo->Database().connectionName());
        // The conflict holds within one process too, because each open has its own descriptor on
        // the lock file and flock tells them apart.
        EXPECT_FALSE(banca.jet.ApriDatabase(true));
        EXPECT_EQ(banca.jet.UltimaApertura(), EsitoApertura::InUso);
        EXPECT_FALSE(banca.jet.RiparaDatabase());
        EXPECT_EQ(banca.jet.UltimaApertura(), EsitoApertura::InUso);
    }
    {
        const auto esclusivo = banca.jet.ApriDatabase(true);
        ASSERT_TRUE(esclusivo);
        EXPECT_FALSE(banca.jet.ApriDatabase());
        EXPECT_FALSE(banca.jet.ApriDatabase(true));
        EXPECT_EQ(banca.jet.VersioneDatabase(), QString());
    }
    // The temporary handle dies with this statement, so the lock is free again at once.
    EXPECT_TRUE(banca.jet.ApriDatabase(true));
    EXPECT_EQ(banca.jet.UltimaApertura(), EsitoApertura::Aperto);
    // Each handle opened above has removed its connection from Qt's list.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

TEST(CJet351Apertura, UnBloccoDiSQLiteAltroveEUnDatabaseInUso)
{
    Banca banca;
    CreaSchema(banca.jet, 1);
    {
        // This connection goes straight to SQLite and takes no lock on the ".ldb" file, so the
        // refusal below comes from BEGIN EXCLUSIVE inside the open.
        QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
        altro.setDatabaseName(banca.jet.FileDatabase());
        ASSERT_TRUE(altro.open());
        QSqlQuery query(altro);
        Esegui(query, QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(banca.jet.ApriDatabase(true));
        EXPECT_EQ(banca.jet.UltimaApertura(), EsitoApertura::InUso);
        Esegui(query, QStringLiteral("COMMIT"));
    }
    // Outside the block, because altro and query must be gone before their connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("altro"));
    EXPECT_TRUE(banca.jet.ApriDatabase(true));
}

TEST(CJet351Apertura, FileCheNonEUnDatabaseNonSiApre)
{
    Banca banca;
    // 21 bytes taken 300 times make 6300, well past the length of a SQLite header, so the refusal
    // is due to the content and not to a short file.
    const QByteArray spazzatura = QByteArray("non sono un database ").repeated(300);
    banca.cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), spazzatura);
    EXPECT_FALSE(banca.jet.ApriDatabase());
    EXPECT_FALSE(banca.jet.ApriDatabase(true));
    EXPECT_FALSE(banca.jet.RiparaDatabase());
    EXPECT_EQ(banca.jet.UltimaApertura(), EsitoApertura::NonDatabase);
    EXPECT_EQ(Leggi(banca.jet.FileDatabase()), spazzatura);
}

TEST(CJet351Riparazione, DatabaseIntegroRestaComE)
{
    Banca banca;
    CreaSchema(banca.jet, 50);
    banca.jet.setVersioneDatabase(QStringLiteral("3"));
    // Comparing bytes catches a repair that rebuilds a healthy file, even when the rows would come
    // out the same.
    const QByteArray prima = Leggi(banca.jet.FileDatabase());
    EXPECT_TRUE(banca.jet.RiparaDatabase());
    EXPECT_EQ(Leggi(banca.jet.FileDatabase()), prima);
}

TEST(CJet351Riparazione, CopiaDanneggiataTornaIntegraConLeRigheLeggibili)
{
    Banca banca;
    banca.jet.setNomeDatabase(QStringLiteral("Originale"));
    CreaSchema(banca.jet, 3000);
    banca.jet.setVersioneDatabase(QStringLiteral("5"));
    const QString originale = banca.jet.FileDatabase();

    banca.jet.setNomeDatabase(QStringLiteral("Archivio Documenti"));
    ASSERT_TRUE(QFile::copy(originale, banca.jet.FileDatabase()));
    // 4096 is SQLite's default page size. With 200 pages the block lands at byte 409600, far from
    // the first page, whose header and schema must stay readable for the file to open.
    const qint64 pagine = QFileInfo(originale).size() / 4096;
    ASSERT_GT(pagine, 40);
    Scrivi(banca.jet.FileDatabase(), (pagine / 2) * 4096, QByteArray(4096, '\xA5'));
    ASSERT_NE(Integrita(banca.jet), QStringLiteral("ok"));

    {
        const auto altro = banca.jet.ApriDatabase();
        EXPECT_FALSE(banca.jet.RiparaDatabase());  // someone else has it open
    }
    // A recovery copy that cannot be written leaves the damaged file as it was.
    const QByteArray danneggiato = Leggi(banca.jet.FileDatabase());
    // A folder with something in it takes the temporary name, so the copy can neither replace it
    // nor be written there.
    banca.cartella.scrivi(QStringLiteral("~Archivio Documenti.mdb/dentro"), "x");
    EXPECT_FALSE(banca.jet.RiparaDatabase());
    EXPECT_EQ(Leggi(banca.jet.FileDatabase()), danneggiato);
    ASSERT_TRUE(QDir(banca.temporaneo()).removeRecursively());

    EXPECT_TRUE(banca.jet.RiparaDatabase());
    EXPECT_EQ(Integrita(banca.jet), QStringLiteral("ok"));
    EXPECT_EQ(banca.jet.VersioneDatabase(), QStringLiteral("5"));
    const qint64 righe = Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Documenti"));
    // How many rows survive depends on the page that was hit: a table page loses its rows, an
    // index page may lose none.
    EXPECT_GT(righe, 0);
    EXPECT_LE(righe, 3000);
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                              "('DocumentiTesto', 'Lunghi')")), 2);
    EXPECT_FALSE(QFileInfo::exists(banca.temporaneo()));
}

TEST(CJet351Compattazione, FileSostituitoDallaCopiaCompatta)
{
    Banca banca;
    CreaSchema(banca.jet, 3000);
    banca.jet.setVersioneDatabase(QStringLiteral("7"));
    {
        const auto aperto = banca.jet.ApriDatabase();
        QSqlQuery query(aperto->Database());
        // SQLite keeps the freed pages inside the file, so the size does not drop until
        // compaction.
        Esegui(query, QStringLiteral("DELETE FROM Documenti WHERE Id > 100"));
    }
    banca.cartella.scrivi(QStringLiteral("~Archivio Documenti.mdb"), "resto di una volta");
    const qint64 prima = QFileInfo(banca.jet.FileDatabase()).size();

    EXPECT_TRUE(banca.jet.CompattaDatabase());
    EXPECT_LT(QFileInfo(banca.jet.FileDatabase()).size(), prima);
    EXPECT_FALSE(QFileInfo::exists(banca.temporaneo()));
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Documenti")), 100);
    EXPECT_EQ(banca.jet.VersioneDatabase(), QStringLiteral("7"));
    EXPECT_EQ(Integrita(banca.jet), QStringLiteral("ok"));
}

TEST(CJet351Compattazione, InUsoNonToccaNulla)
{
    Banca banca;
    CreaSchema(banca.jet, 10);
    banca.cartella.scrivi(QStringLiteral("~Archivio Documenti.mdb"), "resto");
    const QByteArray prima = Leggi(banca.jet.FileDatabase());
    for (const bool esclusivo : {false, true}) {
        SCOPED_TRACE(esclusivo);
        const auto altro = banca.jet.ApriDatabase(esclusivo);
        ASSERT_TRUE(altro);
        EXPECT_FALSE(banca.jet.CompattaDatabase());
    }
    EXPECT_EQ(Leggi(banca.jet.FileDatabase()), prima);
    // The leftover is intact as well: the lock is asked for before the temporary file is cleared.
    EXPECT_EQ(Leggi(banca.temporaneo()), QByteArray("resto"));
}

TEST(CJet351Compattazione, TemporaneoBloccatoLasciaIntattoIlDatabase)
{
    Banca banca;
    CreaSchema(banca.jet, 10);
    banca.cartella.scrivi(QStringLiteral("~Archivio Documenti.mdb/dentro"), "x");
    const QByteArray prima = Leggi(banca.jet.FileDatabase());
    // The same obstacle makes RiparaDatabase return false, while here it raises an error.
    AttendiErrore([&] { banca.jet.CompattaDatabase(); }, 75);
    EXPECT_EQ(Leggi(banca.jet.FileDatabase()), prima);
    EXPECT_TRUE(QFileInfo(banca.temporaneo()).isDir());
    EXPECT_EQ(Conta(banca.jet, QStringLiteral("SELECT count(*) FROM Documenti")), 10);
    EXPECT_TRUE(banca.jet.ApriDatabase(true));  // nothing left holding it
}

TEST(CJet351FileNelCampo, OgniByteAndataERitorno)
{
    CartellaTemporanea cartella;
    CJet351 jet;
    QByteArray contenuto;
    // 2500 is 9 times 256 plus 196, so each byte value turns up at least nine times, zero and line
    // ends among them.
    for (int i = 0; i < 2500; ++i)
        contenuto.append(char(i % 256));
    const QString sorgente = cartella.scrivi(QStringLiteral("log.txt"), contenuto);

    // The text field is the hard case: bytes that are not valid UTF-8 must still come back
    // unchanged.
    for (const QMetaType::Type tipo : {QMetaType::QString, QMetaType::QByteArray}) {
        SCOPED_TRACE(tipo);
        QSqlField campo(QStringLiteral("Log"), QMetaType(tipo));
        jet.CaricaFileInDatabase(campo, sorgente);
        EXPECT_EQ(campo.value().typeId(), int(tipo));
        const QString destinazione = cartella.file(QStringLiteral("copia.txt"));
        jet.SalvaFileDaDatabase(campo, destinazione);
        EXPECT_EQ(Leggi(destinazione), contenuto);
    }
}

TEST(CJet351FileNelCampo, FilePiuCortoTroncaQuelloEsistente)
{
    CartellaTemporanea cartella;
    CJet351 jet;
    const QString lungo = cartella.scrivi(QStringLiteral("lungo.txt"), QByteArray(3000, 'L'));
    const QString corto = cartella.scrivi(QStringLiteral("corto.txt"), "breve\r\n");
    const QString destinazione = cartella.file(QStringLiteral("uscita.txt"));
    QSqlField campo(QStringLiteral("Log"), QMetaType(QMetaType::QString));

    jet.CaricaFileInDatabase(campo, lungo);
    jet.SalvaFileDaDatabase(campo, destinazione);
    jet.CaricaFileInDatabase(campo, corto);
    jet.SalvaFileDaDatabase(campo, destinazione);
    // Without truncation the 7 bytes would be followed by 2993 letters left from the first save.
    EXPECT_EQ(Leggi(destinazione), QByteArray("breve\r\n"));
}

TEST(CJet351FileNelCampo, SorgenteMancanteLasciaIlCampo)
{
    CartellaTemporanea cartella;
    CJet351 jet;
    QSqlField campo(QStringLiteral("Log"), QMetaType(QMetaType::QString));
    campo.setValue(QStringLiteral("prima"));
    jet.CaricaFileInDatabase(campo, cartella.file(QStringLiteral("manca.txt")));
    EXPECT_EQ(campo.value().toString(), QStringLiteral("prima"));
    AttendiErrore([&] { jet.SalvaFileDaDatabase(campo, cartella.file(QStringLiteral("manca/uscita.txt"))); }, 75);
}

TEST(CJet351FileNelCampo, CampoInUnaTabellaReale)
{
    Banca banca;
    CreaSchema(banca.jet, 1);
    // 0xE8 followed by a carriage return is not valid UTF-8, so a plain UTF-8 reading of the file
    // would lose the byte.
    const QString sorgente = banca.cartella.scrivi(QStringLiteral("rapporto.txt"), "riga \xE8\r\nfine\r\n");
    {
        const auto aperto = banca.jet.ApriDatabase();
        QSqlQuery query(aperto->Database());
        Esegui(query, QStringLiteral("CREATE TABLE Archivio (Id INTEGER PRIMARY KEY, Log TEXT)"));
        QSqlField campo(QStringLiteral("Log"), QMetaType(QMetaType::QString));
        banca.jet.CaricaFileInDatabase(campo, sorgente);
        query.prepare(QStringLiteral("INSERT INTO Archivio (Id, Log) VALUES (1, ?)"));
        query.addBindValue(campo.value());
        ASSERT_TRUE(query.exec());
    }
    // A second open, after the first handle is gone, so the value comes from the file.
    const auto aperto = banca.jet.ApriDatabase();
    QSqlQuery query(aperto->Database());
    Esegui(query, QStringLiteral("SELECT Log FROM Archivio WHERE Id = 1"));
    ASSERT_TRUE(query.next());
    const QString destinazione = banca.cartella.file(QStringLiteral("riletto.txt"));
    banca.jet.SalvaFileDaDatabase(query.record().field(0), destinazione);
    EXPECT_EQ(Leggi(destinazione), QByteArray("riga \xE8\r\nfine\r\n"));
}
