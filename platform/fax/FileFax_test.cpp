#include "platform/fax/FileFax.h"
#include "platform/fax/StreamFax.h"
#include "platform/fax/testsupport/PagineProva.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <spandsp.h>
#include <tiffio.h>

namespace {

constexpr int byteRiga = PagineProva::Larghezza / 8;

// A page as the engine writes fax pages (G3 1-D), of any rows, or G3 with other options; in a file of either
// byte order ("wb": the most significant first), or added to the file's pages ("a"), in another coding.
void scriviG3(const QString& file, const PagineProva::Righe& righe, float yRes = 196.0f, uint32_t righePerStriscia = 16,
              uint32_t opzioni = 0, uint16_t ordine = FILLORDER_MSB2LSB, const char* modo = "w",
              uint16_t compressione = COMPRESSION_CCITTFAX3)
{
    const auto altezza = static_cast<uint32_t>(righe.size() / byteRiga);
    TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), modo);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, PagineProva::Larghezza);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, altezza);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compressione);
    if (compressione == COMPRESSION_CCITTFAX3)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, opzioni);
    TIFFSetField(t, TIFFTAG_FILLORDER, ordine);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, righePerStriscia);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 204.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, yRes);
    PagineProva::Righe copia = righe;
    for (uint32_t y = 0; y < altezza; ++y)
        TIFFWriteScanline(t, copia.data() + static_cast<size_t>(y) * byteRiga, y);
    TIFFClose(t);
}

// Rows of random runs, from single pixels to whole rows, both colours at either end.
PagineProva::Righe paginaACorse(int altezza, unsigned seme)
{
    PagineProva::Righe righe(static_cast<size_t>(byteRiga) * altezza, 0);
    std::mt19937 caso(seme);
    for (int y = 0; y < altezza; ++y) {
        const int massimo = y % 4 == 0 ? 3 : y % 4 == 1 ? 40 : 2000;
        bool nero = caso() % 2;
        for (int x = 0; x < PagineProva::Larghezza;) {
            const int corsa = 1 + static_cast<int>(caso() % static_cast<unsigned>(massimo));
            for (int i = x; nero && i < std::min(PagineProva::Larghezza, x + corsa); ++i)
                righe[static_cast<size_t>(y) * byteRiga + i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
            x += corsa;
            nero = !nero;
        }
    }
    return righe;
}

// The page's stream as spandsp's own T.4 transmitter makes it from the fax file.
QByteArray streamSpandsp(const QString& fileFax, int pagina, bool dueD)
{
    QByteArray dati;
    t4_tx_state_t* t4 = t4_tx_init(nullptr, QFile::encodeName(fileFax).constData(), pagina, pagina);
    if (!t4)
        return dati;
    t4_tx_set_tx_encoding(t4, dueD ? T4_COMPRESSION_ITU_T4_2D : T4_COMPRESSION_ITU_T4_1D);
    t4_tx_set_min_bits_per_row(t4, 0);
    if (t4_tx_start_page(t4) == 0) {
        uint8_t blocco[4096];
        for (int n; (n = t4_tx_get_chunk(t4, blocco, sizeof blocco)) > 0;) {
            dati.append(reinterpret_cast<const char*>(blocco), n);
            if (n < static_cast<int>(sizeof blocco))
                break;
        }
    }
    t4_tx_free(t4);
    return dati;
}

} // namespace

// Pages already G3 go over as they are, others are coded again, in a source of pages of both kinds too: the
// stream of each page gives its rows back.
TEST(FileFax, PagineG3EAltreNelFileEDiNuovoNelloStream)
{
    CartellaTemporanea cartella;
    scriviG3(cartella.file(QStringLiteral("a.tif")), PagineProva::Pagina(1));
    PagineProva::Scrivi(cartella.file(QStringLiteral("b.tif")), 2);
    const QString varie = cartella.file(QStringLiteral("c.tif"));
    scriviG3(varie, PagineProva::Pagina(3));
    scriviG3(varie, PagineProva::Pagina(4), 196.0f, 16, 0, FILLORDER_MSB2LSB, "a", COMPRESSION_PACKBITS);
    scriviG3(varie, PagineProva::Pagina(5), 196.0f, 16, 0, FILLORDER_MSB2LSB, "a");
    const QString fmf = cartella.file(QStringLiteral("FMJFileFax.fmf"));
    QString errore;
    ASSERT_TRUE(FileFax::Importa(fmf, {cartella.file(QStringLiteral("a.tif")), cartella.file(QStringLiteral("b.tif")), varie},
                                 errore))
        << errore.toStdString();
    const auto pagine = PagineProva::Leggi(fmf);
    ASSERT_EQ(pagine.size(), 5u);
    for (const bool dueD : {true, false}) {
        StreamFax stream(fmf, dueD);
        for (int p = 0; p < 5; ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(pagine[p] == PagineProva::Pagina(p + 1));
            const QByteArray t4 = stream.Pagina(p);
            EXPECT_TRUE(PagineProva::Decodifica(t4, dueD, cartella.file(QStringLiteral("r.tif"))) == PagineProva::Pagina(p + 1));
        }
        EXPECT_TRUE(stream.Pagina(5).isEmpty());
    }
}

// The streams are spandsp's own, bit for bit, for pages of every kind and coding, at both resolutions, asked in
// any order.
TEST(FileFax, GliStreamSonoQuelliDelTrasmettitoreDiSpandsp)
{
    CartellaTemporanea cartella;
    const PagineProva::Righe nera(static_cast<size_t>(byteRiga) * 7, 0xff);
    const PagineProva::Righe bianca(static_cast<size_t>(byteRiga) * 9, 0);
    scriviG3(cartella.file(QStringLiteral("1.tif")), paginaACorse(301, 1));
    scriviG3(cartella.file(QStringLiteral("2.tif")), paginaACorse(150, 2), 98.0f, 150);
    scriviG3(cartella.file(QStringLiteral("3.tif")), nera, 98.0f);
    scriviG3(cartella.file(QStringLiteral("4.tif")), bianca);
    PagineProva::Scrivi(cartella.file(QStringLiteral("5.tif")), 3);   // G4: coded again as the file's own 2-D
    scriviG3(cartella.file(QStringLiteral("6.tif")), paginaACorse(97, 6), 196.0f, 40, GROUP3OPT_2DENCODING);
    scriviG3(cartella.file(QStringLiteral("7.tif")), paginaACorse(64, 7), 98.0f, 64, GROUP3OPT_FILLBITS,
             FILLORDER_LSB2MSB);
    // a coding option the file's own reading leaves to libtiff
    scriviG3(cartella.file(QStringLiteral("8.tif")), paginaACorse(33, 8), 196.0f, 33,
             GROUP3OPT_2DENCODING | GROUP3OPT_UNCOMPRESSED);
    // one strip longer than what the file is read by at a time
    scriviG3(cartella.file(QStringLiteral("9.tif")), paginaACorse(900, 9), 196.0f, 900);
    scriviG3(cartella.file(QStringLiteral("10.tif")), paginaACorse(50, 10), 98.0f, 7, 0, FILLORDER_MSB2LSB, "wb");
    QStringList sorgenti;
    for (int n = 1; n <= 10; ++n)
        sorgenti << cartella.file(QStringLiteral("%1.tif").arg(n));
    const QString fmf = cartella.file(QStringLiteral("FMJFileFax.fmf"));
    QString errore;
    ASSERT_TRUE(FileFax::Importa(fmf, sorgenti, errore)) << errore.toStdString();
    for (const bool dueD : {true, false}) {
        StreamFax stream(fmf, dueD);
        for (const int p : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 2, 0, 8, 3}) {
            SCOPED_TRACE(testing::Message() << "pagina " << p << (dueD ? " 2-D" : " 1-D"));
            const QByteArray atteso = streamSpandsp(fmf, p, dueD);
            ASSERT_FALSE(atteso.isEmpty());
            EXPECT_EQ(stream.Pagina(p), atteso);
        }
    }
    EXPECT_TRUE(StreamFax(cartella.file(QStringLiteral("nessuno.fmf")), true).Pagina(0).isEmpty());
}

TEST(FileFax, SenzaPagineOConUnaSorgenteIlleggibileNienteFile)
{
    CartellaTemporanea cartella;
    const QString fmf = cartella.file(QStringLiteral("FMJFileFax.fmf"));
    QString errore;
    EXPECT_FALSE(FileFax::Importa(fmf, {}, errore));
    EXPECT_FALSE(errore.isEmpty());
    cartella.scrivi(QStringLiteral("rotto.tif"), "non un tiff");
    EXPECT_FALSE(FileFax::Importa(fmf, {cartella.file(QStringLiteral("rotto.tif"))}, errore));
    EXPECT_FALSE(QFile::exists(fmf));
    EXPECT_FALSE(QFile::exists(fmf + QStringLiteral(".tmp")));
}
