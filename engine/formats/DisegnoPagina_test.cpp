/*
 * Feeds hand-made entries to the page drawing and checks what comes out: the black pixels, the
 * bitmap size, the log lines and the engine's error state. Pagina supplies the engine, a format
 * with known margins and a small bitmap, while Riga, Testo and Modo compose the entries. The last
 * test also saves a fax page and reads it back with libtiff.
 */
#include "engine/formats/DisegnoPagina.h"

#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QRect>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// Drawing accumulates on the bitmap, so each measurement needs its own Pagina.
struct Pagina {
    MotoreFormatiProva m;
    CComandiCaratteri comandi;
    ObjFormatoPagina formato;
    ControlloImmagine lead;

    Pagina()
    {
        formato.setFontDecimi(QFont(QStringLiteral("Courier New"), 10));
        formato.setFontCompresso(QFont(QStringLiteral("Courier New"), 6));
        // In pixels the margins are 20 and 26.67, the second chosen with a fraction so that row
        // rounding comes into play.
        formato.setMargineSinistro(300);
        formato.setMargineSuperiore(400);
        // Width and height differ, so a quarter turn shows in the size.
        lead.CreaBitmap(400, 200, 1);
    }

    // Filled by hand instead of through ContestoDi; the document stays null, so a failed text is
    // seen only in the log and the engine.
    DisegnoPagina::Contesto Contesto()
    {
        DisegnoPagina::Contesto c;
        c.formato = &formato;
        c.comandi = &comandi;
        c.motore = ProvaObjVelmora::LegameDocumenti(&m.engine).lock();
        c.numeroPagina = 1;
        c.numeroPagine = 1;
        return c;
    }

    bool Disegna(const QStringList& voci, bool soloComandi = false)
    {
        return DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, frmNeed::Istanza(), Contesto(), voci, soloComandi);
    }

    // The box of the black pixels; empty when there are none.
    QRect Nero() const
    {
        // Uniting a null QRect with another gives the other, so the first black pixel starts the
        // box.
        QRect box;
        for (int y = 0; y < lead.Altezza(); ++y)
            for (int x = 0; x < lead.Larghezza(); ++x)
                if (lead.Pixel(x, y) == 0)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Measures the weight of the strokes, which the bounding box would not show.
    int ContaNeri() const
    {
        int neri = 0;
        for (int y = 0; y < lead.Altezza(); ++y)
            for (int x = 0; x < lead.Larghezza(); ++x)
                neri += lead.Pixel(x, y) == 0 ? 1 : 0;
        return neri;
    }
};

// Five-digit position, type 04 and five filler zeros: 240 gives "002400400000".
QString Riga(int y) { return QStringLiteral("%1").arg(y, 5, 10, QLatin1Char('0')) + QStringLiteral("0400000"); }
QString Testo(int x, const QString& t)
{
    return QStringLiteral("%1").arg(x, 5, 10, QLatin1Char('0')) + QStringLiteral("0200000") + t;
}
// Position 0 and type 01, followed by the marker.
QString Modo(const QString& marcatore) { return QStringLiteral("000000100000") + marcatore; }

} // namespace

TEST(DisegnoPagina, TestoNelRiquadroDiRigaEColonnaPiuMargini)
{
    Pagina p;
    ASSERT_TRUE(p.Disegna({Riga(240), Testo(1500, QStringLiteral("ABC"))}));
    const QRect nero = p.Nero();
    ASSERT_FALSE(nero.isEmpty());
    // x = (1500 + 300) / 15 = 120, y = (240 + 400) / 15 = 42.67 -> 43; 10 points are 13.3 pixels high
    EXPECT_GE(nero.left(), 120);
    // The slack of 3 pixels leaves room for the blank space at the left of the first glyph.
    EXPECT_LE(nero.left(), 123);
    EXPECT_GE(nero.top(), 43);
    EXPECT_LE(nero.bottom(), 43 + 15);
    // Allows 9 pixels for each of the three characters.
    EXPECT_LE(nero.right(), 120 + 3 * 9);
    EXPECT_TRUE(p.m.HaRiga(QStringLiteral("DisegnaPaginaDocumentoAggressivo> Esce")));
}

// The row entry still runs in this mode but leaves no mark, so any black pixel would come from the
// text.
TEST(DisegnoPagina, SoloComandiSaltaTestiEModi)
{
    Pagina p;
    ASSERT_TRUE(p.Disegna({Riga(0), Modo(p.comandi.AttivazioneGrassetto()), Testo(0, QStringLiteral("ABC"))}, true));
    EXPECT_EQ(p.ContaNeri(), 0);
}

// Counts the black of the same text with and without the bold command: more when the mode accepts
// bold, exactly the same when it ignores it.
TEST(DisegnoPagina, GrassettoIgnoratoNelModoCheLoIgnora)
{
    const QString testo = QStringLiteral("MMMMMMMM");
    auto neri = [&](bool ignora, bool grassetto) {
        Pagina p;
        p.formato.setIgnoraComandiGrassettoDecimi(ignora);
        QStringList voci = {Riga(0)};
        if (grassetto)
            voci << Modo(p.comandi.AttivazioneGrassetto());
        voci << Testo(0, testo);
        EXPECT_TRUE(p.Disegna(voci));
        return p.ContaNeri();
    };
    const int normale = neri(false, false);
    EXPECT_GT(neri(false, true), normale);
    EXPECT_EQ(neri(true, true), normale);
}

// Uses glyph height to tell which font is active.
TEST(DisegnoPagina, ModoCompressoUsaIlSuoFontFinoAlComandoOpposto)
{
    auto altezza = [](const QStringList& modi) {
        Pagina p;
        QStringList voci = {Riga(0)};
        for (const QString& m : modi)
            voci << Modo(m);
        voci << Testo(0, QStringLiteral("HHHH"));
        EXPECT_TRUE(p.Disegna(voci));
        return p.Nero().height();
    };
    CComandiCaratteri c;
    EXPECT_LT(altezza({c.AttivazioneCompresso()}), altezza({}));
    // The off marker of another mode also ends the compressed one.
    EXPECT_EQ(altezza({c.AttivazioneCompresso(), c.DisattivazioneDoppiaAltezza()}), altezza({}));
    // An unknown marker must leave the compressed font in place.
    EXPECT_EQ(altezza({c.AttivazioneCompresso(), QStringLiteral("]%$XX1[")}), altezza({c.AttivazioneCompresso()}));
}

// A half turn alone would keep 400 x 200, so the exchanged sides show that the later 9000 was
// applied.
TEST(DisegnoPagina, UltimaRotazioneRuotaLaPaginaFinita)
{
    Pagina p;
    ASSERT_TRUE(p.Disegna({QStringLiteral("00000060000018000"), QStringLiteral("00000060000009000")}));
    EXPECT_EQ(p.lead.Larghezza(), 200);
    EXPECT_EQ(p.lead.Altezza(), 400);
}

// An empty array is a valid page: the drawing succeeds and the bitmap stays white.
TEST(DisegnoPagina, ArrayVuotoNonDisegnaNulla)
{
    Pagina p;
    ASSERT_TRUE(p.Disegna({}));
    EXPECT_EQ(p.ContaNeri(), 0);
}

// Freeing the bitmap makes the text draw fail. The page must stop before its exit line and flag
// the engine's error, without asking for a shutdown.
TEST(DisegnoPagina, TestoNonDisegnabileFermaLaPaginaConLErroreNelLog)
{
    Pagina p;
    p.lead.Libera();
    EXPECT_FALSE(p.Disegna({Riga(0), Testo(0, QStringLiteral("ABC"))}));
    EXPECT_TRUE(p.m.HaRiga(QStringLiteral("DisegnaPaginaDocumentoAggressivo> Errore in fase di creazione della pagina. Errore '")));
    EXPECT_FALSE(p.m.HaRiga(QStringLiteral("DisegnaPaginaDocumentoAggressivo> Esce")));
    EXPECT_EQ(p.m.engine.ErroreVelmora(), ovl_ErroreInCreazioneImmagine);
    EXPECT_FALSE(p.m.engine.RichiestoShutdown());
}

TEST(DisegnoPagina, PaginaFaxSalvataInG3ConRisoluzioneFax)
{
    Pagina p;
    // Replaces the small bitmap with one of full fax width.
    p.lead.CreaBitmap(1728, 2156, 1);
    ASSERT_TRUE(p.Disegna({Riga(0), Testo(0, QStringLiteral("Pagina di prova"))}));
    p.lead.setRisoluzione(204, 196);
    const QString file = p.m.cartella.file(QStringLiteral("fax.tif"));
    p.lead.Salva(file, FormatoFile::CcittG31D);

    TIFF* tiff = TIFFOpen(file.toLocal8Bit().constData(), "r");
    ASSERT_NE(tiff, nullptr);
    // TIFFGetField is variadic and writes through these pointers, so each variable must have the
    // exact type libtiff expects for its tag.
    uint32_t larghezza = 0, altezza = 0;
    uint16_t bits = 0, compressione = 0;
    float dpiX = 0, dpiY = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &larghezza);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &altezza);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compressione);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &dpiX);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &dpiY);
    // the text is still there after the round trip
    std::vector<unsigned char> riga(TIFFScanlineSize(tiff));
    int neri = 0;
    // Row 0 falls at 400 / 15 = 26.67, hence 27, so the first 40 scanlines include the upper part
    // of the text. They are read in order from 0, as compressed data requires.
    for (uint32_t y = 0; y < 40; ++y) {
        TIFFReadScanline(tiff, riga.data(), y);
        for (unsigned char byte : riga)
            neri += __builtin_popcount(byte);   // min-is-white: 1 is black
    }
    TIFFClose(tiff);
    EXPECT_EQ(larghezza, 1728u);
    EXPECT_EQ(altezza, 2156u);
    EXPECT_EQ(bits, 1);
    EXPECT_EQ(compressione, COMPRESSION_CCITTFAX3);
    EXPECT_FLOAT_EQ(dpiX, 204);
    EXPECT_FLOAT_EQ(dpiY, 196);
    EXPECT_GT(neri, 100);
}
