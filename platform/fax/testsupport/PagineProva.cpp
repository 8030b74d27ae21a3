/*
 * Makes bar-patterned bilevel pages, writes and reads them as TIFF files, and decodes T.4 streams
 * into the same row layout so that tests can compare the results byte for byte. Pagina is the
 * source of the pattern, Scrivi stores it, and Decodifica goes through a temporary TIFF that Leggi
 * reads back.
 */
#include "platform/fax/testsupport/PagineProva.h"

#include <QFile>
#include <spandsp.h>
#include <tiffio.h>

namespace PagineProva {

Righe Pagina(int numero)
{
    Righe righe(static_cast<size_t>(Larghezza / 8) * Altezza, 0);
    for (int y = 0; y < Altezza; ++y) {
        for (int x = 0; x < Larghezza / 8; ++x) {
            // Bars are three bytes wide and repeat every 23 bytes; each byte is four black dots
            // and four white. On row 0, page 0 marks bytes 0 to 2 and page 1 bytes 16 to 18, as
            // (16 + 7) % 23 = 0. Every four rows the bars move one byte left.
            if ((x + y / 4 + numero * 7) % 23 < 3)
                righe[static_cast<size_t>(y) * (Larghezza / 8) + x] = 0xF0;
        }
    }
    return righe;
}

void Scrivi(const QString& file, int numero)
{
    TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, Larghezza);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, Altezza);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // Zero bits are white, which matches the rows' 1 for black.
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, Altezza);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 204.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 196.0f);
    Righe righe = Pagina(numero);
    for (int y = 0; y < Altezza; ++y)
        TIFFWriteScanline(t, righe.data() + static_cast<size_t>(y) * (Larghezza / 8), static_cast<uint32_t>(y));
    TIFFClose(t);
}

// A file that cannot be opened gives an empty list. The width is not read from the file: rows are
// taken to be 1728 dots.
std::vector<Righe> Leggi(const QString& file)
{
    std::vector<Righe> pagine;
    TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!t)
        return pagine;
    do {
        uint32_t h = 0;
        TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
        Righe righe(static_cast<size_t>(Larghezza / 8) * h);
        for (uint32_t y = 0; y < h; ++y)
            TIFFReadScanline(t, righe.data() + static_cast<size_t>(y) * (Larghezza / 8), y);
        pagine.push_back(std::move(righe));
    } while (TIFFReadDirectory(t));
    TIFFClose(t);
    return pagine;
}

Righe Decodifica(const QByteArray& t4, bool dueD, const QString& fileAppoggio)
{
    // T.6 here is the compression of the temporary file; the stream's own coding is set on the
    // next line.
    t4_rx_state_t* rx = t4_rx_init(nullptr, QFile::encodeName(fileAppoggio).constData(), T4_COMPRESSION_ITU_T6);
    t4_rx_set_rx_encoding(rx, dueD ? T4_COMPRESSION_ITU_T4_2D : T4_COMPRESSION_ITU_T4_1D);
    t4_rx_set_image_width(rx, Larghezza);
    t4_rx_set_x_resolution(rx, T4_X_RESOLUTION_R8);
    t4_rx_set_y_resolution(rx, T4_Y_RESOLUTION_FINE);
    t4_rx_start_page(rx);
    for (const char c : t4) {
        // The byte 0x01 is fed as a 1 followed by seven zeros.
        for (int bit = 0; bit < 8; ++bit)
            t4_rx_put_bit(rx, (static_cast<uint8_t>(c) >> bit) & 1);
    }
    t4_rx_end_page(rx);
    // Freeing the receiver closes the file, which has to happen before Leggi opens it.
    t4_rx_free(rx);
    const std::vector<Righe> pagine = Leggi(fileAppoggio);
    return pagine.empty() ? Righe() : pagine.front();
}

} // namespace PagineProva
