/*
 * Draws document pages through CreaImmaginePagina and checks the picture that results: file name,
 * format, size, depth and resolution, or the absence of a file when the page is refused. The tests
 * build their engine, document and page with MotorePagineProva, and those that look inside a TIFF
 * reopen the written file with LeggiTiff, so they judge what is on disk. LeadMain, reached through
 * the frmNeed instance, is shared by the tests and outlives each engine. A test that leaves a
 * bitmap there frees it before it ends.
 */
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "engine/formats/DisegnoPagina.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// What a test compares of a written TIFF. The resolutions and sizes stay 0 when their tag is
// absent, so a missing tag fails the comparison instead of passing unnoticed.
struct Tiff {
    uint32_t larghezza = 0;
    uint32_t altezza = 0;
    uint16_t bits = 0;
    uint16_t compressione = 0;
    float risoluzioneX = 0;
    float risoluzioneY = 0;
};

std::optional<Tiff> LeggiTiff(const QString& file)
{
    TIFF* tif = TIFFOpen(file.toLocal8Bit().constData(), "r");
    // An empty result lets the caller stop with ASSERT_TRUE before it looks at the fields.
    if (!tif)
        return std::nullopt;
    Tiff t;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &t.larghezza);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &t.altezza);
    // The defaulted getter is used because a TIFF may leave these tags out: libtiff then answers 1
    // bit per sample and no compression.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &t.bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &t.compressione);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &t.risoluzioneX);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &t.risoluzioneY);
    uint16_t campioni = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &campioni);
    // From here on bits means bits per pixel, not per sample: three samples of 8 bits give 24, the
    // value the table of formats expects, and one sample of 1 bit stays 1.
    t.bits = uint16_t(t.bits * campioni);
    TIFFClose(tif);
    return t;
}

} // namespace

// With no arguments a type 1 document gives an uncompressed 1-bit TIFF, whose vertical resolution
// differs from the horizontal one. The picture goes into the folder of the page's text, and
// afterwards both LeadMain and the engine must be free for the next page.
TEST(ImmaginePagina, PaginaFaxConIDefaultTiff1BitA200x196)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("21"), 1);
    ASSERT_NE(d, nullptr);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
    ASSERT_TRUE(pagina.CreaImmaginePagina());
    EXPECT_EQ(pagina.NomeFileImmagine(), QStringLiteral("Pag_001.tif"));
    EXPECT_EQ(pagina.PercorsoFileImmagine(), pagina.PercorsoFileTesto());
    EXPECT_EQ(pagina.FormatoImmagine(), vlifTif);
    const auto tiff = LeggiTiff(pagina.FileImmagine());
    ASSERT_TRUE(tiff);
    EXPECT_EQ(tiff->larghezza, 850u);
    EXPECT_EQ(tiff->altezza, 1100u);
    EXPECT_EQ(tiff->bits, 1);
    EXPECT_EQ(tiff->compressione, COMPRESSION_NONE);
    EXPECT_FLOAT_EQ(tiff->risoluzioneX, 200.f);
    EXPECT_FLOAT_EQ(tiff->risoluzioneY, 196.f);
    EXPECT_FALSE(frmNeed::Istanza().LeadMain().HaBitmap());
    EXPECT_FALSE(m.engine.ServerOccupato());
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaImmaginePagina> Esce")));
}

// Each row gives the requested format and depth, the depth of the background, and what the file
// must then hold.
TEST(ImmaginePagina, FormatiEProfonditaPerTipoDiDocumento)
{
    struct Caso {
        int tipo;
        enmImageFormat formato;
        enmBitsPixel bits;
        int bitsSfondo;
        const char* nome;
        uint16_t bitsAttesi;
        uint16_t compressione;
        float dpi;
    };
    // An explicit depth wins over the background, except for type 1: the last row asks for 24 bits
    // on a 1-bit background and gets 24, the first asks for 24 and gets 1. With automatic depth,
    // type 3 follows the background (8 gives 8, 1 gives 1), while type 2 with an unknown printer
    // falls to 1 even on an 8-bit background.
    const Caso casi[] = {
        {1, vlifAutoImageFormat, vlbpBits24, 8, "Pag_001.tif", 1, COMPRESSION_NONE, 200},   // fax: always 1 bit
        {1, vlifCcittG31D, vlbpAutoBit, 1, "Pag_001.tif", 1, COMPRESSION_CCITTFAX3, 200},
        {2, vlifAutoImageFormat, vlbpAutoBit, 8, "Pag_001.tif", 1, COMPRESSION_PACKBITS, 300}, // printer unknown
        {3, vlifAutoImageFormat, vlbpAutoBit, 8, "Pag_001.tif", 8, COMPRESSION_PACKBITS, 300},
        {3, vlifAutoImageFormat, vlbpAutoBit, 1, "Pag_001.tif", 1, COMPRESSION_PACKBITS, 300},
        {2, vlifTifPackBits, vlbpBits24, 1, "Pag_001.tif", 24, COMPRESSION_PACKBITS, 300},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " formato " << c.formato << " bits " << c.bits);
        MotorePagineProva m;
        auto formato = m.NuovoFormato(QStringLiteral("G"), m.Sfondo(QStringLiteral("g.bmp"), 400, 500, c.bitsSfondo));
        // Types 2 and 3 are both made as type 2 with a printer name that is not installed; type 3
        // is turned into an e-mail just below, before its page is made.
        ObjDocumento* d = m.Documento(QStringLiteral("22"), c.tipo == 1 ? 1 : 2, QStringLiteral("Nessuna"));
        ASSERT_NE(d, nullptr);
        if (c.tipo == 3)
            ProvaDocumenti::setTipoDocumento(*d, vltdEmail);
        ObjPaginaDocumento& pagina = m.Pagina(*d, 1, {QStringLiteral("X")}, formato);
        ASSERT_TRUE(pagina.CreaImmaginePagina(c.formato, c.bits));
        EXPECT_EQ(pagina.NomeFileImmagine(), QString::fromLatin1(c.nome));
        const auto tiff = LeggiTiff(pagina.FileImmagine());
        ASSERT_TRUE(tiff);
        EXPECT_EQ(tiff->bits, c.bitsAttesi);
        EXPECT_EQ(tiff->compressione, c.compressione);
        EXPECT_FLOAT_EQ(tiff->risoluzioneX, c.dpi);
    }
}

// The counterpart of the unknown printer in the table above: the same 8-bit background and
// automatic depth now give 8 bits instead of 1. The printer name is passed in lower case, so the
// lookup has to ignore case to find it.
TEST(ImmaginePagina, StampaSuStampanteInstallataA8BitConSfondoAColori)
{
    MotorePagineProva m;
    const QString pdf = m.StampantePdf();
    auto formato = m.NuovoFormato(QStringLiteral("G"), m.Sfondo(QStringLiteral("g.bmp"), 400, 500, 8));
    ObjDocumento* d = m.Documento(QStringLiteral("23"), 2, pdf.toLower());
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1, {QStringLiteral("X")}, formato);
    ASSERT_TRUE(pagina.CreaImmaginePagina());
    EXPECT_EQ(LeggiTiff(pagina.FileImmagine())->bits, 8);
}

TEST(ImmaginePagina, PaginaFaxAdattataAlFoglioFax)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("24"), 1);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 3);
    // The fifth argument asks for the fit to the fax sheet. It turns the 850 x 1100 of an ordinary
    // page into 1728 x 2156.
    ASSERT_TRUE(pagina.CreaImmaginePagina(vlifCcittG31D, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, true));
    const auto tiff = LeggiTiff(pagina.FileImmagine());
    ASSERT_TRUE(tiff);
    EXPECT_EQ(tiff->larghezza, 1728u);
    EXPECT_EQ(tiff->altezza, 2156u);
    EXPECT_EQ(tiff->compressione, COMPRESSION_CCITTFAX3);
    // The intermediate bitmap must not stay behind beside the finished page.
    EXPECT_FALSE(QFileInfo::exists(pagina.PercorsoFileTesto() + QStringLiteral("/~Pag_003.bmp")));
}

// A rotated page has its sides swapped, so its width is the 1100 that was the height. The third
// case asks for rotation on a type 2 document and still gets 850: the request counts for type 1
// only.
TEST(ImmaginePagina, FaxOrizzontaleRuotatoSoloSeRichiesto)
{
    struct Caso {
        int tipo;
        bool ruota;
        uint32_t larghezza;
    };
    for (const Caso& c : {Caso{1, true, 1100}, Caso{1, false, 850}, Caso{2, true, 850}}) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.ruota);
        MotorePagineProva m;
        // The orientation is set on the format before the document and its page are made from it.
        m.formato->setOrientamentoImmagine(vlopOrizzontale);
        ObjDocumento* d = m.Documento(QStringLiteral("25"), c.tipo);
        ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
        ASSERT_TRUE(pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither,
                                              false, c.ruota));
        EXPECT_EQ(LeggiTiff(pagina.FileImmagine())->larghezza, c.larghezza);
    }
}

// The page number is padded with zeros to three digits, 7 giving 007, and the extension follows
// the requested format.
TEST(ImmaginePagina, JpegConNumeroATreCifre)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("26"), 2);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 7);
    ASSERT_TRUE(pagina.CreaImmaginePagina(vlifJfif));
    EXPECT_EQ(pagina.NomeFileImmagine(), QStringLiteral("Pag_007.jpg"));
    EXPECT_EQ(pagina.FormatoImmagine(), vlifJfif);
    // QImage has an invalid format when it cannot load a file, so this shows that the file holds a
    // readable picture and not just the right name.
    EXPECT_TRUE(QImage(pagina.FileImmagine()).format() != QImage::Format_Invalid);
}

TEST(ImmaginePagina, SenzaFileImmagineRestanoIValoriPrecedentiEIlDisegnoInLeadMain)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("27"), 2);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 2);
    // With the last two arguments false no file is written: the call still succeeds, the page's
    // file names stay empty as they were, and the drawing is left in LeadMain for the caller.
    ASSERT_TRUE(pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false,
                                          true, false, false));
    EXPECT_TRUE(pagina.NomeFileImmagine().isEmpty());
    EXPECT_TRUE(pagina.FileImmagine().isEmpty());
    EXPECT_TRUE(frmNeed::Istanza().LeadMain().HaBitmap());
    // The caller owns the drawing now; left there, it would still be in LeadMain when a later test
    // expects none.
    frmNeed::Istanza().LeadMain().Libera();
}

// The last argument decides whether the text is drawn. The page is kept in LeadMain rather than in
// a file, so that its pixels can be counted directly.
TEST(ImmaginePagina, TestoDisegnatoSoloConTracciaImmagine)
{
    auto neri = [](bool traccia) {
        MotorePagineProva m;
        ObjDocumento* d = m.Documento(QStringLiteral("28"), 2);
        ObjPaginaDocumento& pagina = m.Pagina(*d, 1, {QStringLiteral("MMMMMMMMMM")});
        // EXPECT and not ASSERT, because the lambda returns a value and a failing ASSERT would
        // return without one.
        EXPECT_TRUE(pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither,
                                              false, true, false, false, traccia));
        ControlloImmagine& lead = frmNeed::Istanza().LeadMain();
        // Counts the pixels of value 0 in a window of 185 rows by 370 columns, where the
        // background itself has none; hence exactly 0 without the text.
        int n = 0;
        for (int y = 15; y < 200; ++y)   // below the background's frame
            for (int x = 30; x < 400; ++x)
                n += lead.Pixel(x, y) == 0 ? 1 : 0;
        lead.Libera();
        return n;
    };
    EXPECT_GT(neri(true), 50);
    EXPECT_EQ(neri(false), 0);
}

// Two kinds of refusal: the first three cases fail after the call has begun and raise a page
// error, the last two are turned away before it begins and raise none. In both kinds no file may
// appear and the page keeps an empty file name.
TEST(ImmaginePagina, RifiutiSenzaImmagine)
{
    struct Caso {
        const char* nome;
        int errore;          // page error raised, 0 none
        const char* riga;
    };
    const Caso casi[] = {
        {"sfondo mancante", 1, "CreaImmaginePagina> Il file immagine indicato nel formato non è statto trovato: '"},
        {"sfondo illeggibile", 1, "CreaImmaginePagina> Impossibile caricare il file immagine del formato"},
        {"tipo comando", 2, "Tipo documento: '4'"},
        {"occupato", 0, "CreaImmaginePagina> Server occupato"},
        {"shutdown", 0, "CreaImmaginePagina> Richiesto shutdown"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotorePagineProva m;
        ObjDocumento* d = m.Documento(QStringLiteral("29"), 2);
        ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
        const QString nome = QString::fromLatin1(c.nome);
        // LeadMain holds an earlier page: a failed page must not be drawn on it
        frmNeed::Istanza().LeadMain().CreaBitmap(50, 50, 1);
        // This path is never written, so the file is missing; the next case writes one that exists
        // but is no bitmap.
        if (nome == QStringLiteral("sfondo mancante"))
            ProvaStampaPagine::FileImmagine(*m.formato, m.cartella.file(QStringLiteral("manca.bmp")));
        if (nome == QStringLiteral("sfondo illeggibile"))
            ProvaStampaPagine::FileImmagine(*m.formato, m.cartella.scrivi(QStringLiteral("rotto.bmp"), "BMnon"));
        if (nome == QStringLiteral("tipo comando"))
            ProvaDocumenti::setTipoDocumento(*d, vltdComando);
        if (nome == QStringLiteral("occupato"))
            ProvaObjVelmora::setServerOccupato(m.engine, true);
        if (nome == QStringLiteral("shutdown"))
            ProvaObjVelmora::setRichiestoShutdown(m.engine, true);

        EXPECT_FALSE(pagina.CreaImmaginePagina());
        EXPECT_TRUE(pagina.FileImmagine().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(pagina.PercorsoFileTesto() + QStringLiteral("/Pag_001.tif")));
        EXPECT_TRUE(m.HaRiga(QString::fromUtf8(c.riga)));
        // Exactly one error is expected, or an empty list for the early refusals: a second report
        // of the same failure would fail here too.
        EXPECT_EQ(m.erroriPagina, c.errore ? QList<int>{c.errore} : QList<int>{});
        // The entry line is logged only once the busy and shutdown checks have been passed.
        EXPECT_EQ(m.HaRiga(QStringLiteral("CreaImmaginePagina> Entra")), c.errore != 0);
        // The busy state must survive only where the test set it itself. A refusal may neither
        // clear another's busy state nor leave its own behind.
        EXPECT_EQ(m.engine.ServerOccupato(), nome == QStringLiteral("occupato"));
        EXPECT_FALSE(ProvaObjVelmora::ServerOccupatoInterno(m.engine));
        // Only the cases that got past the entry must have emptied LeadMain; for the early
        // refusals the earlier bitmap is not checked, and is freed below.
        if (c.errore) {
            EXPECT_FALSE(frmNeed::Istanza().LeadMain().HaBitmap());
        }
        frmNeed::Istanza().LeadMain().Libera();
    }
}

// A drawing failure belongs to its page: the call returns false, the engine is not asked to shut
// down and is no longer busy. Once the character commands are back, the same engine draws again.
TEST(ImmaginePagina, DisegnoFallitoRespingeLaPaginaSenzaChiedereLoShutdown)
{
    MotorePagineProva m;
    ProvaObjVelmora::setComandiCaratteri(m.engine, nullptr);   // the drawing cannot run
    ObjDocumento* d = m.Documento(QStringLiteral("30"), 2);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
    EXPECT_FALSE(pagina.CreaImmaginePagina());
    EXPECT_FALSE(m.engine.RichiestoShutdown());
    EXPECT_TRUE(pagina.FileImmagine().isEmpty());
    EXPECT_FALSE(m.engine.ServerOccupato());
    // the next page of another document is still drawn
    ProvaObjVelmora::setComandiCaratteri(m.engine, std::make_shared<CComandiCaratteri>());
    ObjDocumento* altro = m.Documento(QStringLiteral("31"), 2);
    EXPECT_TRUE(m.Pagina(*altro, 1).CreaImmaginePagina());
}

// A cover page is drawn from its RTF text. It comes out at 1 bit although 24 are asked for, and
// 1728 wide without the fit argument.
TEST(ImmaginePagina, FrontespizioA1BitSegnatoComeCopertina)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("32"), 1);
    ObjPaginaDocumento& pagina = m.Pagina(*d, 1);
    const QString rtf = pagina.PercorsoFileTesto() + QStringLiteral("/Frontespizio.rtf");
    // Document 32 has its folder under the number padded to three digits, 032. The RTF must be
    // there before the page is drawn.
    m.cartella.scrivi(QStringLiteral("TmpVelSrv/032/Frontespizio.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Spett. Rossi\\par}");
    ProvaStampaPagine::Testo(pagina, pagina.PercorsoFileTesto(), QStringLiteral("Frontespizio.rtf"));
    ProvaStampaPagine::Copertina(pagina, true);
    ASSERT_TRUE(pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpBits24));
    EXPECT_TRUE(pagina.Copertina());
    EXPECT_EQ(pagina.NomeFileImmagine(), QStringLiteral("Pag_001.tif"));
    const auto tiff = LeggiTiff(pagina.FileImmagine());
    ASSERT_TRUE(tiff);
    EXPECT_EQ(tiff->bits, 1);
    EXPECT_EQ(tiff->larghezza, 1728u);
    EXPECT_FLOAT_EQ(tiff->risoluzioneY, 196.f);
    // The intermediate bitmap is removed, while the RTF source, checked last, must stay.
    EXPECT_FALSE(QFileInfo::exists(m.cartella.file(QStringLiteral("TmpVelSrv/Frontespizio.bmp"))));
    EXPECT_FALSE(frmNeed::Istanza().LeadMain().HaBitmap());
    EXPECT_TRUE(QFileInfo::exists(rtf));
}

// Building the command list also sets the depth the page foresees: an image command in the text
// raises it to 16 bits, and plain text leaves it at 1.
TEST(ImmaginePagina, LArrayDeiComandiDiUnaPaginaConImmagineNePrevede16Bit)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("33"), 2);
    ObjPaginaDocumento& con = m.Pagina(*d, 1, {QStringLiteral("[%$IMAGE0010002000300040499999004logo]")});
    ObjPaginaDocumento& senza = m.Pagina(*d, 2, {QStringLiteral("X")});
    QStringList comandi;
    DisegnoPagina::CreaArrayComandiPagina(con, comandi);
    EXPECT_EQ(con.ColoriPrevisti(), vlbpBits16);
    DisegnoPagina::CreaArrayComandiPagina(senza, comandi);
    EXPECT_EQ(senza.ColoriPrevisti(), vlbpBit1);
}
