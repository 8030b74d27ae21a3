/*
 * Tests packing and checking against real files in a temporary folder. The archives are read back
 * by Leggi, straight through libzip, so ComprimiFile is not judged by Verifica alone. Altri then
 * lists whatever else is in the folder, which shows that neither success nor refusal leaves work
 * files behind.
 */
#include "platform/zip/ArchivioZip.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <zip.h>

namespace {

// The entries of an archive as libzip reads them back: name, method and bytes.
struct Voce {
    QString nome;
    int metodo = -1;
    QByteArray dati;
};

// An archive that does not open, or fails the consistency checks, gives an empty list, which the
// caller's check on the number of entries then reports.
std::vector<Voce> Leggi(const QString& archivio)
{
    std::vector<Voce> voci;
    int codice = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivio).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &codice);
    if (!zip)
        return voci;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stato;
        zip_stat_index(zip, i, 0, &stato);
        // The buffer is sized from the entry's stated size, so one zip_fread is asked for the
        // whole content.
        Voce voce{QString::fromUtf8(stato.name), stato.comp_method, QByteArray(stato.size, Qt::Uninitialized)};
        zip_file_t* file = zip_fopen_index(zip, i, 0);
        zip_fread(file, voce.dati.data(), voce.dati.size());
        zip_fclose(file);
        voci.push_back(voce);
    }
    zip_discard(zip);
    return voci;
}

// Text lines with a random number below 1000: they compress well but are not all alike. The last
// line is cut so that the size is exact; 0 gives an empty array.
QByteArray Contenuto(qsizetype dimensione)
{
    QByteArray dati;
    while (dati.size() < dimensione)
        dati += "riga di archivio " + QByteArray::number(QRandomGenerator::global()->bounded(1000)) + '\n';
    dati.truncate(dimensione);
    return dati;
}

// Names in the folder other than the given ones: leftovers of the work files.
QStringList Altri(const CartellaTemporanea& cartella, const QStringList& attesi)
{
    // Hidden names are listed as well, so a work file starting with a dot would be noticed.
    QStringList altri = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& nome : attesi)
        altri.removeAll(nome);
    return altri;
}

} // namespace

TEST(ArchivioZip, UnaVoceColNomeNudoCompressaERilettaUgualeAlFile)
{
    CartellaTemporanea cartella;
    // The sizes are an empty file, a single byte and 3145728 bytes; the last spans three of
    // Verifica's 1 MiB blocks, so its comparison loop has to go round several times.
    for (const qsizetype dimensione : {qsizetype(0), qsizetype(1), qsizetype(3 << 20)}) {
        SCOPED_TRACE(dimensione);
        const QByteArray dati = Contenuto(dimensione);
        // Each round rewrites the same source file, while the archive name carries the size,
        // because an existing archive would be refused.
        const QString sorgente = cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), dati);
        const QString archivio = cartella.file(QStringLiteral("Archivio Documenti %1.zip").arg(dimensione));
        ASSERT_EQ(ArchivioZip::ComprimiFile(sorgente, archivio), QString());
        const auto voci = Leggi(archivio);
        ASSERT_EQ(voci.size(), 1u);
        EXPECT_EQ(voci[0].nome, QStringLiteral("Archivio Documenti.mdb"));
        EXPECT_EQ(voci[0].metodo, ZIP_CM_DEFLATE);
        // Compared as a plain condition, so a failure does not print megabytes of content.
        EXPECT_TRUE(voci[0].dati == dati);
        EXPECT_EQ(ArchivioZip::Verifica(archivio, voci[0].nome, sorgente), QString());
    }
    EXPECT_EQ(Altri(cartella, {QStringLiteral("Archivio Documenti.mdb"), QStringLiteral("Archivio Documenti 0.zip"),
                               QStringLiteral("Archivio Documenti 1.zip"), QStringLiteral("Archivio Documenti 3145728.zip")}),
              QStringList());
}

TEST(ArchivioZip, UnArchivioEsistenteNonVieneMaiSostituito)
{
    CartellaTemporanea cartella;
    const QString sorgente = cartella.scrivi(QStringLiteral("a.mdb"), "dati");
    const QString archivio = cartella.scrivi(QStringLiteral("a.zip"), "archivio di prima");
    // A folder bearing the archive's name must block it just as a file does.
    QDir().mkdir(cartella.file(QStringLiteral("cartella.zip")));
    EXPECT_NE(ArchivioZip::ComprimiFile(sorgente, archivio), QString());
    EXPECT_EQ(cartella.leggi(QStringLiteral("a.zip")), QByteArray("archivio di prima"));
    EXPECT_NE(ArchivioZip::ComprimiFile(sorgente, cartella.file(QStringLiteral("cartella.zip"))), QString());
    // Here the source is missing, so the refusal comes before any work file is asked for.
    EXPECT_NE(ArchivioZip::ComprimiFile(cartella.file(QStringLiteral("manca.mdb")), cartella.file(QStringLiteral("b.zip"))),
              QString());
    // The folder manca does not exist, so there is nowhere to write the archive.
    EXPECT_NE(ArchivioZip::ComprimiFile(sorgente, cartella.file(QStringLiteral("manca/c.zip"))), QString());
    // After the four refusals only the names set up by the test remain; b.zip was not created
    // either.
    EXPECT_EQ(Altri(cartella, {QStringLiteral("a.mdb"), QStringLiteral("a.zip"), QStringLiteral("cartella.zip")}),
              QStringList());
}

TEST(ArchivioZip, LaVerificaScopreUnArchivioDanneggiatoOChiNonCorrisponde)
{
    CartellaTemporanea cartella;
    const QByteArray dati = Contenuto(200000);
    const QString sorgente = cartella.scrivi(QStringLiteral("a.mdb"), dati);
    const QString archivio = cartella.file(QStringLiteral("a.zip"));
    ASSERT_EQ(ArchivioZip::ComprimiFile(sorgente, archivio), QString());
    // The bytes would match here; only the entry name is wrong.
    EXPECT_NE(ArchivioZip::Verifica(archivio, QStringLiteral("b.mdb"), sorgente), QString());
    QByteArray altro = dati;
    // Flips the lowest bit of one byte. The length stays the same, so only the comparison of
    // contents can tell the files apart.
    altro[100] = altro[100] ^ 1;
    EXPECT_NE(ArchivioZip::Verifica(archivio, QStringLiteral("a.mdb"), cartella.scrivi(QStringLiteral("b.mdb"), altro)),
              QString());
    // The source is one byte longer than the entry, which shows only when Verifica reads past the
    // entry's end.
    EXPECT_NE(ArchivioZip::Verifica(archivio, QStringLiteral("a.mdb"), cartella.scrivi(QStringLiteral("c.mdb"), dati + 'x')),
              QString());

    // A flipped bit in the stored data: the entry inflates, but its CRC does not match.
    QByteArray zip = cartella.leggi(QStringLiteral("a.zip"));
    // With a single entry the headers sit at the two ends of the file, so the middle falls in the
    // compressed data.
    zip[zip.size() / 2] = zip[zip.size() / 2] ^ 0x10;
    const QString danneggiato = cartella.scrivi(QStringLiteral("d.zip"), zip);
    EXPECT_NE(ArchivioZip::Verifica(danneggiato, QStringLiteral("a.mdb"), sorgente), QString());
}
