#include "platform/fax/FileFax.h"
#include "platform/fax/testsupport/PagineProva.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// The page as the engine writes fax pages: G3 1-D.
void scriviG3(const QString& file, int numero)
{
    TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, PagineProva::Larghezza);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, PagineProva::Altezza);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 204.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 196.0f);
    PagineProva::Righe righe = PagineProva::Pagina(numero);
    for (int y = 0; y < PagineProva::Altezza; ++y)
        TIFFWriteScanline(t, righe.data() + static_cast<size_t>(y) * (PagineProva::Larghezza / 8), static_cast<uint32_t>(y));
    TIFFClose(t);
}

} // namespace

// Pages already G3 go over as they are, others are coded again: the stream of each page gives its rows back.
TEST(FileFax, PagineG3EAltreNelFileEDiNuovoNelloStream)
{
    CartellaTemporanea cartella;
    scriviG3(cartella.file(QStringLiteral("a.tif")), 1);
    PagineProva::Scrivi(cartella.file(QStringLiteral("b.tif")), 2);
    const QString fmf = cartella.file(QStringLiteral("FMJFileFax.fmf"));
    QString errore;
    ASSERT_TRUE(FileFax::Importa(fmf, {cartella.file(QStringLiteral("a.tif")), cartella.file(QStringLiteral("b.tif"))},
                                 errore))
        << errore.toStdString();
    const auto pagine = PagineProva::Leggi(fmf);
    ASSERT_EQ(pagine.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pagine[p] == PagineProva::Pagina(p + 1));
        for (const bool dueD : {true, false}) {
            const QByteArray t4 = FileFax::StreamPagina(fmf, p, dueD);
            EXPECT_TRUE(PagineProva::Decodifica(t4, dueD, cartella.file(QStringLiteral("r.tif"))) == PagineProva::Pagina(p + 1));
        }
    }
    EXPECT_TRUE(FileFax::StreamPagina(fmf, 2, true).isEmpty());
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
