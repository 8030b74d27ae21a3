/*
 * Exercises the folder list against a working folder on disk: saving, reloading, key lookup,
 * removal and image search. The fixture links the list to a test engine and adds the standard
 * folder, so operator folders begin at position 1. Results are checked in the saved file, the list
 * itself and the captured log lines. One test uses a path object alone, without the fixture.
 */
#include "engine/formats/ColPercorsiImmagini.h"

#include "common/VelmoraError.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "engine/formats/testsupport/ProvaFormati.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class PercorsiImmaginiProva : public ::testing::Test {
protected:
    // Linking comes first because the default entry takes its path from the engine. The folder is
    // also made on disk, as linking and listing it do not create it here.
    void SetUp() override
    {
        ProvaFormati::Collega(lista, &motore.engine);
        ProvaFormati::CreaPercorsoDiDefault(lista);
        QDir().mkpath(standard());
    }

    QString standard() const { return motore.path() + QStringLiteral("/ImmaginiStandard"); }

    QString cartella(const QString& nome) const
    {
        const QString percorso = motore.path() + QLatin1Char('/') + nome;
        QDir().mkpath(percorso);
        return percorso;
    }

    void aggiungi(const QString& percorso)
    {
        auto p = std::make_shared<ObjPercorsoImmagini>();
        p->setPercorsoImmagini(percorso);
        lista.AddPercorso(p);
    }

    MotoreFormatiProva motore;
    ColPercorsiImmagini lista;
};

TEST_F(PercorsiImmaginiProva, SalvaScriveLaVersioneEPoiUnaRigaPerCartellaConfigurata)
{
    aggiungi(QStringLiteral("/srv/immagini"));
    aggiungi(QStringLiteral("/srv/loghi"));
    lista.SalvaPercorsi();
    EXPECT_EQ(motore.cartella.leggi(QStringLiteral("PathImg.txt")),
              QByteArray("\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/srv/immagini\"\r\n"
                         "\"Percorso 2\",\"/srv/loghi\"\r\n"));
}

TEST_F(PercorsiImmaginiProva, CaricaSostituisceLaListaTenendoPrimaLaCartellaStandard)
{
    motore.cartella.scrivi(QStringLiteral("PathImg.txt"),
                           "\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n\"Percorso 2\",\"/b\"\r\n");
    // Four folders and the standard one make 5; ending at 3 proves that loading replaces the list,
    // since appending two records would give at least 7.
    for (const char* p : {"/x", "/y", "/z", "/w"})
        aggiungi(QLatin1String(p));
    ASSERT_EQ(lista.CountPercorsi(), 5);
    EXPECT_TRUE(lista.CaricaPercorsi());
    ASSERT_EQ(lista.CountPercorsi(), 3);
    EXPECT_EQ(lista.ItemPercorso(0)->PercorsoImmagini(), standard());
    EXPECT_EQ(lista.ItemPercorso(1)->PercorsoImmagini(), QStringLiteral("/a"));
    EXPECT_EQ(lista.ItemPercorso(2)->PercorsoImmagini(), QStringLiteral("/b"));
}

TEST_F(PercorsiImmaginiProva, FileMancanteAltraVersioneODanneggiato)
{
    // A missing file and a wrong version both fail before the list is cleared, so the standard
    // folder and "/x" remain, 2 entries.
    aggiungi(QStringLiteral("/x"));
    EXPECT_FALSE(lista.CaricaPercorsi());
    EXPECT_EQ(lista.CountPercorsi(), 2);

    motore.cartella.scrivi(QStringLiteral("PathImg.txt"), "\"Versione:\",\"01.00.01\"\r\n\"Percorso 1\",\"/a\"\r\n");
    EXPECT_FALSE(lista.CaricaPercorsi());
    EXPECT_EQ(lista.CountPercorsi(), 2);
    EXPECT_TRUE(motore.HaRiga(QStringLiteral(
        "CaricaPercorsi> Versione lista percorsi immagini errata. Versione corrente '01.00.01'. Versione classe "
        "'01.00.00'")));

    // The version is right, so "/x" is dropped; "/a" loads, then the empty second path stops the
    // load with 2 entries in the list.
    motore.cartella.scrivi(QStringLiteral("PathImg.txt"),
                           "\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/a\"\r\n\"Percorso 2\",\"\"\r\n");
    EXPECT_FALSE(lista.CaricaPercorsi());
    ASSERT_EQ(lista.CountPercorsi(), 2);
    EXPECT_EQ(lista.ItemPercorso(1)->PercorsoImmagini(), QStringLiteral("/a"));

    // The first record has no path field, so only the rebuilt standard folder is left.
    motore.cartella.scrivi(QStringLiteral("PathImg.txt"), "\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\"\r\n");
    EXPECT_FALSE(lista.CaricaPercorsi());
    EXPECT_EQ(lista.CountPercorsi(), 1);
}

TEST_F(PercorsiImmaginiProva, SalvaERicaricaSonoLoStesso)
{
    // The comma is also the field separator and the accents depend on text encoding, so these
    // paths show that both survive a round trip.
    aggiungi(QStringLiteral("/srv/Immagini, Loghi"));
    aggiungi(QStringLiteral("/srv/à è"));
    lista.SalvaPercorsi();
    // This list gets no default entry by hand; the third entry in the count comes from loading,
    // which adds the standard folder itself.
    ColPercorsiImmagini riletta;
    ProvaFormati::Collega(riletta, &motore.engine);
    ASSERT_TRUE(riletta.CaricaPercorsi());
    ASSERT_EQ(riletta.CountPercorsi(), 3);
    EXPECT_EQ(riletta.ItemPercorso(1)->PercorsoImmagini(), QStringLiteral("/srv/Immagini, Loghi"));
    EXPECT_EQ(riletta.ItemPercorso(2)->PercorsoImmagini(), QStringLiteral("/srv/à è"));
}

TEST_F(PercorsiImmaginiProva, UnPercorsoConVirgoletteNonVieneSalvatoESegnalato)
{
    // The refused path comes first, so the good one shows that numbering leaves no gap.
    aggiungi(QStringLiteral("/srv/\"strano\""));
    aggiungi(QStringLiteral("/srv/buono"));
    lista.SalvaPercorsi();
    EXPECT_EQ(motore.cartella.leggi(QStringLiteral("PathImg.txt")),
              QByteArray("\"Versione:\",\"01.00.00\"\r\n\"Percorso 1\",\"/srv/buono\"\r\n"));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("SalvaPercorsi> Percorso non salvato")));
}

TEST_F(PercorsiImmaginiProva, RegoleDelleChiavi)
{
    aggiungi(QStringLiteral("/srv/Primo"));
    aggiungi(QStringLiteral("/srv/Ultimo"));
    EXPECT_EQ(lista.ItemPercorso(0)->PercorsoImmagini(), standard());
    // The text "0" is read as a position, but "00" and " 2" are not; they are compared as paths
    // and match nothing.
    EXPECT_EQ(lista.ItemPercorso(QStringLiteral("0"))->PercorsoImmagini(), standard());
    EXPECT_EQ(lista.ItemPercorso(QStringLiteral("00")), nullptr);
    EXPECT_EQ(lista.ItemPercorso(QStringLiteral(" 2")), nullptr);
    EXPECT_EQ(lista.ItemPercorso(3), nullptr);
    EXPECT_EQ(lista.ItemPercorso(-1), nullptr);
    EXPECT_EQ(lista.ItemPercorso(QStringLiteral("/SRV/ultimo"))->PercorsoImmagini(), QStringLiteral("/srv/Ultimo"));
    EXPECT_TRUE(ProvaFormati::ExistsPercorso(lista, 2));
    EXPECT_FALSE(ProvaFormati::ExistsPercorso(lista, QStringLiteral("/nessuno")));

    // The standard folder resists removal by position and by path, so 3 entries stay. Removing 1
    // then shifts "/srv/Ultimo" from 2 to 1.
    lista.RemovePercorso(0);
    lista.RemovePercorso(standard());
    EXPECT_EQ(lista.CountPercorsi(), 3);
    lista.RemovePercorso(1);
    ASSERT_EQ(lista.CountPercorsi(), 2);
    EXPECT_EQ(lista.ItemPercorso(1)->PercorsoImmagini(), QStringLiteral("/srv/Ultimo"));
}

TEST(PercorsoImmagini, BarraFinaleEPercorsoVuoto)
{
    ObjPercorsoImmagini p;
    p.setPercorsoImmagini(QStringLiteral("/srv/img/"));
    EXPECT_EQ(p.PercorsoImmagini(), QStringLiteral("/srv/img"));
    // Only one trailing slash is cut, so two leave one behind.
    p.setPercorsoImmagini(QStringLiteral("/srv/img//"));
    EXPECT_EQ(p.PercorsoImmagini(), QStringLiteral("/srv/img/"));
    for (const char* errato : {"", "/"}) {
        try {
            p.setPercorsoImmagini(QLatin1String(errato));
            FAIL() << errato;
        } catch (const VelmoraError& errore) {
            EXPECT_EQ(errore.Number(), 449);
            EXPECT_EQ(errore.Description(), QStringLiteral("Argomento non facoltativo"));
        }
    }
    // A refused value leaves the former path in place.
    EXPECT_EQ(p.PercorsoImmagini(), QStringLiteral("/srv/img/"));
}

TEST_F(PercorsiImmaginiProva, RicercaPrimaPerCartellaPoiPerEstensione)
{
    const QString altra = cartella(QStringLiteral("Altre"));
    // This folder is never created: the search has to log it and go on, since "foto.png" is found
    // in the folder after it.
    aggiungi(motore.path() + QStringLiteral("/Mancante"));
    aggiungi(altra);
    motore.cartella.scrivi(QStringLiteral("ImmaginiStandard/logo.tif"), "t");
    motore.cartella.scrivi(QStringLiteral("Altre/logo.jpg"), "j");
    motore.cartella.scrivi(QStringLiteral("Altre/Firma.BMP"), "b");
    motore.cartella.scrivi(QStringLiteral("Altre/foto.png"), "p");

    // Folder order outranks extension: the standard folder's .tif wins over the .jpg further down
    // the list.
    EXPECT_EQ(lista.ControllaEsistenzaFile(QStringLiteral("logo")), standard() + QStringLiteral("/logo.tif"));
    EXPECT_EQ(lista.ControllaEsistenzaFile(QStringLiteral("foto")), QString());
    EXPECT_EQ(lista.ControllaEsistenzaFile(QStringLiteral("foto.png")), altra + QStringLiteral("/foto.png"));
    // The match ignores case, and the result carries the name as it stands on disk.
    EXPECT_EQ(lista.ControllaEsistenzaFile(QStringLiteral("firma.bmp")), altra + QStringLiteral("/Firma.BMP"));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("ControllaEsistenzaFile> Impossibile accedere al percorso'")
                              + motore.path() + QStringLiteral("/Mancante'")));
    // Emptied so that the last check sees only what the empty-name search logs, which must be
    // nothing.
    motore.righe.clear();
    EXPECT_EQ(lista.ControllaEsistenzaFile(QString()), QString());
    EXPECT_TRUE(motore.righe.isEmpty());
}

TEST_F(PercorsiImmaginiProva, UnNomeCheNonESempliceNonEsceDallaCartella)
{
    const QString altra = cartella(QStringLiteral("Altre"));
    aggiungi(altra);
    motore.cartella.scrivi(QStringLiteral("segreto.tif"), "s");
    // The link has a plain name inside the searched folder but leads to a file above it, so this
    // case tests the target, not the name.
    QFile::link(motore.path() + QStringLiteral("/segreto.tif"), altra + QStringLiteral("/collegato.tif"));
    for (const char* nome : {"../segreto.tif", "../segreto", "sub/x.tif", "..", "/etc/passwd", "collegato.tif"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(lista.ControllaEsistenzaFile(QLatin1String(nome)), QString());
    }
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("ControllaEsistenzaFile> Nome del file immagine non valido '../segreto.tif'")));
}

} // namespace
