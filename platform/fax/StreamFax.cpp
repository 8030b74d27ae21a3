#include "platform/fax/StreamFax.h"

#include "platform/ccitt/CodificaT4.h"
#include "platform/ccitt/DecodificaG3.h"

#include <tiffio.h>
#include <utility>

StreamFax::StreamFax(std::string fileFax, bool dueD) : m_file(std::move(fileFax)), m_dueD(dueD) {}

bool StreamFax::VaiAllaPagina(int pagina)
{
    if (pagina < 0)
        return false;
    if (!m_tiff || pagina < m_corrente) {
        m_tiff = m_lettore.Apri(m_file.c_str());
        m_corrente = 0;
    }
    if (!m_tiff)
        return false;
    // the pages are not counted first: that would read every directory once more
    while (m_corrente < pagina) {
        if (TIFFLastDirectory(m_tiff) || !TIFFReadDirectory(m_tiff))
            return false;
        ++m_corrente;
    }
    return true;
}

std::span<const uint8_t> StreamFax::PaginaInPosto(int pagina)
{
    if (!VaiAllaPagina(pagina))
        return {};
    uint32_t larghezza = 0, altezza = 0;
    uint16_t bit = 1, unita = RESUNIT_INCH;
    float yRes = 98;
    TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &larghezza);
    TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &altezza);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_BITSPERSAMPLE, &bit);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_RESOLUTIONUNIT, &unita);
    TIFFGetField(m_tiff, TIFFTAG_YRESOLUTION, &yRes);
    if (bit != 1 || larghezza == 0 || altezza == 0)
        return {};
    const float lineePerPollice = unita == RESUNIT_CENTIMETER ? yRes * 2.54f : yRes;
    const int k = !m_dueD ? 0 : lineePerPollice > 150 ? 4 : 2;
    size_t quanti = 0;
    if (!Ricodifica(int(larghezza), int(altezza), k, quanti) && !Decodifica(int(larghezza), int(altezza), k, quanti))
        return {};
    return {m_codificata.data(), quanti};
}

bool StreamFax::Ricodifica(int larghezza, int altezza, int k, size_t& quanti)
{
    uint16_t compressione = COMPRESSION_NONE, ordine = FILLORDER_MSB2LSB;
    uint32_t opzioni = 0, righePerStriscia = 0;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compressione);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_GROUP3OPTIONS, &opzioni);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_FILLORDER, &ordine);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &righePerStriscia);
    if (compressione != COMPRESSION_CCITTFAX3 || (opzioni & GROUP3OPT_UNCOMPRESSED) || TIFFIsTiled(m_tiff)
        || righePerStriscia == 0)
        return false;
    CodificaT4 t4(m_codificata, larghezza, k);
    int riga = 0;
    for (tstrip_t s = 0, strisce = TIFFNumberOfStrips(m_tiff); s < strisce && riga < altezza; ++s) {
        const tmsize_t dimensione = TIFFRawStripSize(m_tiff, s);
        if (dimensione <= 0)
            return false;
        if (m_grezza.size() < size_t(dimensione))
            m_grezza.resize(size_t(dimensione));
        if (TIFFReadRawStrip(m_tiff, s, m_grezza.data(), dimensione) != dimensione)
            return false;
        DecodificaG3 g3(m_grezza.data(), size_t(dimensione), ordine == FILLORDER_LSB2MSB,
                        opzioni & GROUP3OPT_2DENCODING, larghezza);
        for (int fine = std::min<int>(altezza, riga + int(std::min<uint32_t>(righePerStriscia, uint32_t(altezza))));
             riga < fine; ++riga) {
            const int* cambi = g3.Riga();
            if (!cambi)
                return false;
            t4.Riga(cambi);
        }
    }
    if (riga < altezza)
        return false;
    quanti = t4.Chiudi();
    return true;
}

bool StreamFax::Decodifica(int larghezza, int altezza, int k, size_t& quanti)
{
    const tmsize_t byteRiga = TIFFScanlineSize(m_tiff);
    const size_t byte = size_t(byteRiga) * size_t(altezza);
    // every row byte is decoded into; the 8 spare ones after them are only read by the coding
    if (m_righe.size() < byte + 8)
        m_righe.resize(byte + 8);
    size_t fatto = 0;
    for (tstrip_t s = 0, strisce = TIFFNumberOfStrips(m_tiff); s < strisce && fatto < byte; ++s) {
        const tmsize_t letti = TIFFReadEncodedStrip(m_tiff, s, m_righe.data() + fatto, tmsize_t(byte - fatto));
        if (letti < 0)
            return false;
        fatto += size_t(letti);
    }
    if (fatto < byte)
        return false;
    CodificaT4 t4(m_codificata, larghezza, k);
    for (int y = 0; y < altezza; ++y)
        t4.RigaPixel(m_righe.data() + size_t(y) * size_t(byteRiga));
    quanti = t4.Chiudi();
    return true;
}
