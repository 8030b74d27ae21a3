/*
 * Tests that images go through ReadBLOB into a format row and back through WriteBLOB unchanged,
 * and that empty, missing or refused input leaves row and file as they were. SetUp builds a fresh
 * database file with one format and opens it on the named connection "blob". Record addresses row
 * 1, and Campo reads the stored value with its own query, so what was written is checked apart
 * from the routines under test.
 */
#include "tools/pagistra/BlobImmagine.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Blob : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseFormatiProva(cartella.file(QStringLiteral("Formati.mdb")))
            .Aggiungi(QStringLiteral("Formati"), DatabaseFormatiProva::Record(QStringLiteral("01"), QStringLiteral("AB")));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blob"));
        db.setDatabaseName(cartella.file(QStringLiteral("Formati.mdb")));
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        db.close();
        // The member handle must be let go before removeDatabase, or Qt warns that the connection
        // is still in use.
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("blob"));
    }
    QVariant Campo(const char* nome) const
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT ") + QLatin1String(nome) + QStringLiteral(" FROM Formati"));
        q.next();
        return q.value(0);
    }
    RecordFormato Record() const { return {db, QStringLiteral("Formati"), 1}; }

    CartellaTemporanea cartella;
    QSqlDatabase db;
};

TEST_F(Blob, LeDimensioniAiBordiDeiBlocchiTornanoUgualiByteAByte)
{
    // The sizes sit around the 32768-byte block: 32767 is a rest alone, 32768 one block with no
    // rest, 32769 a rest of 1 and a block, 70000 a rest of 4464 and two blocks.
    for (const qint64 dimensione : {qint64(1), qint64(32767), qint64(32768), qint64(32769), qint64(65536), qint64(70000)}) {
        SCOPED_TRACE(dimensione);
        QByteArray dati(dimensione, Qt::Uninitialized);
        // Adding k / 256 shifts the pattern every 256 bytes: byte 0 is 0 but byte 32768 is 128, so
        // two swapped blocks would show.
        for (qint64 k = 0; k < dimensione; ++k)
            dati[k] = static_cast<char>((k * 131 + k / 256) & 0xff);
        const QString sorgente = cartella.scrivi(QStringLiteral("sorgente"), dati);
        EXPECT_EQ(BlobImmagine::ReadBLOB(sorgente, Record(), QStringLiteral("Immagine")), dimensione);
        EXPECT_EQ(Campo("Immagine").toByteArray(), dati);
        // Longer than the one-byte image, so old bytes left behind would fail the comparison.
        cartella.scrivi(QStringLiteral("uscita"), "vecchio contenuto più lungo di un byte");
        EXPECT_EQ(BlobImmagine::WriteBLOB(cartella.file(QStringLiteral("uscita")), Record(), QStringLiteral("Immagine")),
                  dimensione);
        EXPECT_EQ(cartella.leggi(QStringLiteral("uscita")), dati);
    }
}

TEST_F(Blob, VuotiEFileMancantiNonToccanoNulla)
{
    const QByteArray prima = Campo("Immagine").toByteArray();
    EXPECT_EQ(BlobImmagine::ReadBLOB(cartella.scrivi(QStringLiteral("vuoto"), QByteArray()), Record(),
                                     QStringLiteral("Immagine")),
              0);
    EXPECT_EQ(BlobImmagine::ReadBLOB(cartella.file(QStringLiteral("manca")), Record(), QStringLiteral("Immagine")), -53);
    EXPECT_EQ(Campo("Immagine").toByteArray(), prima);

    QSqlQuery(db).exec(QStringLiteral("UPDATE Formati SET Immagine = NULL"));
    cartella.scrivi(QStringLiteral("esistente"), "resta");
    EXPECT_EQ(BlobImmagine::WriteBLOB(cartella.file(QStringLiteral("esistente")), Record(), QStringLiteral("Immagine")), 0);
    EXPECT_EQ(cartella.leggi(QStringLiteral("esistente")), QByteArray("resta"));
}

TEST_F(Blob, UnoStoreRifiutatoLasciaImmagineDimensioniEData)
{
    const QByteArray prima = Campo("Immagine").toByteArray();
    const QString sorgente = cartella.scrivi(QStringLiteral("nuova"), QByteArray(40000, 'n'));
    // the size is taken by the rules' database: a value out of range makes the whole store fail
    const QVariantMap altri = {{QStringLiteral("LarghezzaImmagine"), 10},
                               {QStringLiteral("AltezzaImmagine"), 4294967296LL},
                               {QStringLiteral("DataUltimaModifica"), QStringLiteral("2026-12-17T10:00:00")}};
    // The height is 2^32, beyond 32 bits. The width of 10 and the date are good values, yet the
    // checks below want them unstored too.
    EXPECT_EQ(BlobImmagine::ReadBLOB(sorgente, Record(), QStringLiteral("Immagine"), altri), -3027);
    EXPECT_EQ(Campo("Immagine").toByteArray(), prima);
    EXPECT_EQ(Campo("LarghezzaImmagine").toInt(), 2480);
    EXPECT_TRUE(Campo("DataUltimaModifica").isNull());

    const QVariantMap buoni = {{QStringLiteral("LarghezzaImmagine"), 10}, {QStringLiteral("AltezzaImmagine"), 20}};
    // The same image with a height in range is stored, so the refusal above came from the height.
    EXPECT_EQ(BlobImmagine::ReadBLOB(sorgente, Record(), QStringLiteral("Immagine"), buoni), 40000);
    EXPECT_EQ(Campo("AltezzaImmagine").toInt(), 20);
    // a row that is not there stores nothing
    EXPECT_EQ(BlobImmagine::ReadBLOB(sorgente, {db, QStringLiteral("Formati"), 99}, QStringLiteral("Immagine")), -3027);
}

} // namespace
