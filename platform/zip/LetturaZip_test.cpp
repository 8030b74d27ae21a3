/*
 * Tests listing, extraction and error codes on archives built for each case with ZipDiProva. Some
 * archives are then damaged on disk with Altera, because the faults wanted, such as a wrong CRC or
 * a false size, have to be made after the archive is written. Extraction is judged by its code and
 * also by the folder tree it leaves, so stray work files and files written outside the destination
 * show up.
 */
#include "platform/zip/LetturaZip.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/zip/testsupport/AlberoCartella.h"
#include "platform/zip/testsupport/ZipDiProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// An absent name gives -1, a number no listed item has, so Estrai would answer zpIndiceFuori.
qint64 Numero(const LetturaZip& zip, const QString& nome)
{
    for (const LetturaZip::Voce& v : zip.Voci())
        if (v.nome == nome)
            return v.numero;
    return -1;
}

// Replaces the first occurrence of a byte string in the file.
void Altera(const QString& percorso, const QByteArray& da, const QByteArray& a)
{
    QFile f(percorso);
    f.open(QIODevice::ReadWrite);
    QByteArray dati = f.readAll();
    // The two strings must be equally long: offsets stored in the archive stay right, and the
    // write below covers the whole file without cutting it.
    dati.replace(dati.indexOf(da), da.size(), a);
    f.seek(0);
    f.write(dati);
}

} // namespace

// Items are numbered in the order they are added, from 0: the first three are good and the other
// nine are each refused for a reason of their own. Number 4, tried at the end, is "C:unita.txt".
TEST(LetturaZip, ElencaLeVociSicureInOrdineENominaLeAltre)
{
    CartellaTemporanea c;
    const QString archivio = c.file(QStringLiteral("a.zip"));
    ASSERT_TRUE(ZipDiProva()
                    .Cartella(QStringLiteral("Immagini Documenti/"))
                    .File(QStringLiteral("Immagini Documenti/Pagina 1.bmp"), "BM1")
                    .File(QStringLiteral("Alto.txt"), "x")
                    .File(QStringLiteral("/etc/assoluto"), "x")
                    .File(QStringLiteral("C:unita.txt"), "x")
                    .File(QStringLiteral("a\\b.txt"), "x")
                    .File(QStringLiteral("a/../../fuori.txt"), "x")
                    .File(QStringLiteral("a/./b.txt"), "x")
                    .File(QStringLiteral("a//b.txt"), "x")
                    .File(QStringLiteral("a/\x01.txt"), "x")
                    .Cartella(QStringLiteral("../"))
                    .Collegamento(QStringLiteral("Immagini Documenti/collegamento"), "/etc/passwd")
                    .Scrivi(archivio));
    LetturaZip zip;
    ASSERT_EQ(zip.Apri(archivio), 0);
    QStringList elencate;
    for (const LetturaZip::Voce& v : zip.Voci())
        elencate << v.nome + (v.cartella ? QStringLiteral(" (cartella)") : QString());
    // The folder keeps its final slash in the listed name.
    EXPECT_EQ(elencate, (QStringList{"Immagini Documenti/ (cartella)", "Immagini Documenti/Pagina 1.bmp", "Alto.txt"}));
    EXPECT_EQ(zip.Voci().at(1).numero, 1);
    // Three bytes, the length of "BM1".
    EXPECT_EQ(zip.Voci().at(1).dimensione, 3);
    EXPECT_EQ(zip.Rifiutate(),
              (QStringList{"/etc/assoluto", "C:unita.txt", "a\\b.txt", "a/../../fuori.txt", "a/./b.txt", "a//b.txt",
                           QString::fromUtf8("a/\u263a.txt"),  // the control byte, read in the DOS code page
                           "../", "Immagini Documenti/collegamento"}));
    // a refused item cannot be extracted by its number either
    EXPECT_EQ(zip.Estrai(4, c.file(QStringLiteral("dest"))), LetturaZip::zpIndiceFuori);
}

TEST(LetturaZip, EstraeSottoLaDestinazioneSostituendoSenzaSeguireCollegamenti)
{
    CartellaTemporanea c;
    const QString archivio = c.file(QStringLiteral("a.zip"));
    // Larger than the 65536 byte buffer of the extraction, so the copy needs at least five reads.
    const QByteArray grande(300000, 'g');
    ASSERT_TRUE(ZipDiProva()
                    .File(QStringLiteral("Immagini Documenti/Pagine Bianche/P1.bmp"), grande)
                    .Memorizzato(QStringLiteral("Immagini Documenti/Formati.mdb"), "SQLite")
                    .File(QStringLiteral("Altro/f.txt"), "dentro")
                    .Scrivi(archivio));
    const QString dest = c.file(QStringLiteral("dati"));
    QDir().mkpath(dest + QStringLiteral("/Immagini Documenti"));
    // an old file there is replaced; a planted link in the place of a file is replaced, not followed
    c.scrivi(QStringLiteral("dati/Immagini Documenti/Formati.mdb"), "vecchio");
    // Target of the link planted below; its text must survive, since writing through the link
    // would overwrite it.
    c.scrivi(QStringLiteral("fuori.txt"), "intatto");
    QDir().mkpath(dest + QStringLiteral("/Immagini Documenti/Pagine Bianche"));
    QFile::link(c.file(QStringLiteral("fuori.txt")), dest + QStringLiteral("/Immagini Documenti/Pagine Bianche/P1.bmp"));
    // a planted link in the place of a folder refuses the item
    QFile::link(c.file(QStringLiteral("altrove")), dest + QStringLiteral("/Altro"));
    // The link Altro now leads to a real, writable folder, so the refusal of item 2 comes from the
    // link and not from a missing target.
    QDir().mkpath(c.file(QStringLiteral("altrove")));

    LetturaZip zip;
    ASSERT_EQ(zip.Apri(archivio), 0);
    EXPECT_EQ(zip.Estrai(0, dest), 0);
    EXPECT_EQ(zip.Estrai(1, dest), 0);
    EXPECT_EQ(zip.Estrai(2, dest), LetturaZip::zpCreazioneFile);
    EXPECT_EQ(c.leggi(QStringLiteral("dati/Immagini Documenti/Pagine Bianche/P1.bmp")), grande);
    // The rename put a regular file where the link was; together with the untouched fuori.txt this
    // shows the link was not followed.
    EXPECT_FALSE(QFileInfo(dest + QStringLiteral("/Immagini Documenti/Pagine Bianche/P1.bmp")).isSymLink());
    EXPECT_EQ(c.leggi(QStringLiteral("dati/Immagini Documenti/Formati.mdb")), "SQLite");
    EXPECT_EQ(c.leggi(QStringLiteral("fuori.txt")), "intatto");
    EXPECT_TRUE(AlberoCartella(c.file(QStringLiteral("altrove"))).isEmpty());
    // The whole tree is compared, so a forgotten work file would fail the test. Altro is the
    // planted link itself, still in place.
    EXPECT_EQ(AlberoCartella(dest), (QStringList{"Altro", "Immagini Documenti", "Immagini Documenti/Formati.mdb",
                                         "Immagini Documenti/Pagine Bianche",
                                         "Immagini Documenti/Pagine Bianche/P1.bmp"}));
}

TEST(LetturaZip, ErroriConIlCodiceDellaTabella)
{
    CartellaTemporanea c;
    const QString dest = c.file(QStringLiteral("dati"));
    QDir().mkpath(dest);
    const QByteArray dati = "contenuto della voce memorizzata senza compressione";

    // a stored item with a byte changed after its CRC was computed
    const QString crc = c.file(QStringLiteral("crc.zip"));
    ASSERT_TRUE(ZipDiProva().Memorizzato(QStringLiteral("d/v.txt"), dati).Scrivi(crc));
    // Capitals keep the length, so the headers still agree and the archive opens; the damage is
    // met only when the data is read.
    Altera(crc, "memorizzata", "MEMORIZZATA");
    LetturaZip zip;
    ASSERT_EQ(zip.Apri(crc), 0);
    // The folder d is made before the item's data is read, which is why it alone remains after the
    // failure.
    EXPECT_EQ(zip.Estrai(Numero(zip, QStringLiteral("d/v.txt")), dest), LetturaZip::zpCrcErrato);
    // neither the file nor its work file is left
    EXPECT_EQ(AlberoCartella(dest), QStringList{"d"});

    // an item that inflates past its stated size stops there
    const QString lungo = c.file(QStringLiteral("lungo.zip"));
    // Repeated letters compress to very few bytes, so the stated size and the real one can be set
    // far apart: 16 against 4000.
    const QByteArray molti(4000, 'm');
    ASSERT_TRUE(ZipDiProva().File(QStringLiteral("e/v.txt"), molti).Scrivi(lungo));
    const QByteArray dimensione(reinterpret_cast<const char*>("\xa0\x0f\x00\x00"), 4);  // 4000, little-endian
    // The size is written twice, in the item's own header and in the central directory. The first
    // call changes one copy, so the second finds the other. Both must agree, or the consistency
    // checks of Apri would refuse the archive before the extraction is tried.
    Altera(lungo, dimensione, QByteArray("\x10\x00\x00\x00", 4));
    Altera(lungo, dimensione, QByteArray("\x10\x00\x00\x00", 4));
    ASSERT_EQ(zip.Apri(lungo), 0);
    EXPECT_EQ(zip.Estrai(0, dest), LetturaZip::zpStrutturaNonValida);
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/e/v.txt")));

    // a file where a folder goes (root writes everywhere else)
    const QString buona = c.file(QStringLiteral("buona.zip"));
    ASSERT_TRUE(ZipDiProva().File(QStringLiteral("f/g/v.txt"), dati).Scrivi(buona));
    // The item needs a folder f where this file stands, so its folders cannot be made.
    c.scrivi(QStringLiteral("dati/f"), "un file");
    ASSERT_EQ(zip.Apri(buona), 0);
    EXPECT_EQ(zip.Estrai(0, dest), LetturaZip::zpCreazioneFile);
    // The archive has a single item, number 0, so 7 is not in the list.
    EXPECT_EQ(zip.Estrai(7, dest), LetturaZip::zpIndiceFuori);

    // archives that do not open
    QFile taglia(buona);
    // The central directory lies at the end of a zip file, so cutting off the second half removes
    // it and libzip no longer recognises an archive.
    ASSERT_TRUE(taglia.resize(taglia.size() / 2));
    EXPECT_EQ(zip.Apri(buona), LetturaZip::zpFineInattesa);
    // The object held an open archive until now; a failed Apri has closed that one and put nothing
    // in its place.
    EXPECT_FALSE(zip.Aperto());
    // Plain text is reported like a truncated archive, because CodiceDi gives ZIP_ER_NOZIP the
    // code of an unexpected end.
    EXPECT_EQ(zip.Apri(c.scrivi(QStringLiteral("testo.zip"), "non sono un archivio")), LetturaZip::zpFineInattesa);
    EXPECT_EQ(zip.Apri(c.file(QStringLiteral("mancante.zip"))), LetturaZip::zpFileNonTrovato);
}
