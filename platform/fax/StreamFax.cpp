/*
 * Delivers a page as a T.4 stream in three steps: walk the directory chain to the page, choose how
 * often a 1-D row is needed, then code the rows. Ricodifica is tried first and goes from G3 codes
 * to T.4 through the colour changes of each row, without making pixels; when it gives up,
 * Decodifica starts over from rows decoded by libtiff. Both fill m_codificata, which the returned
 * span points into, and the work buffers are kept from page to page.
 */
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
    // The chain links forward only: page 3 after page 5 reopens the file and walks from 0, while
    // the page already current needs no reading.
    if (!m_aperto || pagina < m_corrente) {
        m_aperto = m_lettore.Apri(m_file.c_str());
        m_posizione = m_aperto ? FileFaxDirectory::Prima(m_lettore, m_grande) : 0;
        m_aperto = m_aperto && m_directory.Leggi(m_lettore, m_posizione, m_grande);
        m_corrente = 0;
        if (!m_aperto)
            return false;
    }
    while (m_corrente < pagina) {
        const uint32_t seguente = m_directory.seguente;
        // Offsets have to grow along the chain. This catches the 0 that ends it as well as a link
        // backwards, which could otherwise loop forever; the current page stays usable.
        if (seguente <= m_posizione)
            return false;   // no further page
        if (!m_directory.Leggi(m_lettore, seguente, m_grande)) {
            m_aperto = false;   // the next call reads the file anew
            return false;
        }
        m_posizione = seguente;
        ++m_corrente;
    }
    return true;
}

std::span<const uint8_t> StreamFax::PaginaInPosto(int pagina)
{
    if (!VaiAllaPagina(pagina))
        return {};
    const FileFaxDirectory& d = m_directory;
    if (d.bit != 1 || d.larghezza == 0 || d.altezza == 0)
        return {};
    // Brought to lines per inch before the comparison: 77 per centimetre is about 196, so k is 4,
    // while 98 per inch gives 2. With k at 0 every row is 1-D.
    const float lineePerPollice = d.unita == RESUNIT_CENTIMETER ? d.yRes * 2.54f : d.yRes;
    const int k = !m_dueD ? 0 : lineePerPollice > 150 ? 4 : 2;
    size_t quanti = 0;
    if (!Ricodifica(k, quanti) && !Decodifica(pagina, k, quanti))
        return {};
    return {m_codificata.data(), quanti};
}

bool StreamFax::Ricodifica(int k, size_t& quanti)
{
    const FileFaxDirectory& d = m_directory;
    // Pages using G3's uncompressed mode are left to libtiff.
    if (!d.G3InStrisce(m_lettore.Dimensione()) || (d.opzioniG3 & GROUP3OPT_UNCOMPRESSED))
        return false;
    const int larghezza = int(d.larghezza), altezza = int(d.altezza);
    CodificaT4 t4(m_codificata, larghezza, k);
    int riga = 0;
    for (size_t s = 0; s < d.offset.size() && riga < altezza; ++s) {
        const uint32_t dimensione = d.byte[s];
        if (m_grezza.size() < dimensione)
            m_grezza.resize(dimensione);
        if (!m_lettore.Leggi(d.offset[s], m_grezza.data(), dimensione))
            return false;
        // A new decoder for each strip, as every strip is coded independently of the one before.
        DecodificaG3 g3(m_grezza.data(), dimensione, d.ordine == FILLORDER_LSB2MSB,
                        d.opzioniG3 & GROUP3OPT_2DENCODING, larghezza);
        // The last strip may be shorter: 2200 rows in strips of 1000 give 1000, 1000 and 200.
        // Taking the minimum with the height first matters because righePerStriscia can be
        // 4294967295, TIFF's way of saying one strip, which does not fit an int.
        for (int fine = std::min<int>(altezza, riga + int(std::min(d.righePerStriscia, d.altezza))); riga < fine;
             ++riga) {
            const int* cambi = g3.Riga();
            // One unreadable row abandons the whole page, including rows already coded.
            if (!cambi)
                return false;
            t4.Riga(cambi);
        }
    }
    // The strips ran out before the declared height.
    if (riga < altezza)
        return false;
    quanti = t4.Chiudi();
    return true;
}

bool StreamFax::Decodifica(int pagina, int k, size_t& quanti)
{
    TIFF* tiff = m_lettore.Tiff();
    if (!tiff || !TIFFSetDirectory(tiff, tdir_t(pagina)))
        return false;
    const int larghezza = int(m_directory.larghezza), altezza = int(m_directory.altezza);
    // Whole bytes per row: 216 for 1728 dots of one bit.
    const tmsize_t byteRiga = TIFFScanlineSize(tiff);
    const size_t byte = size_t(byteRiga) * size_t(altezza);
    // every row byte is decoded into; the 8 spare ones after them are only read by the coding
    if (m_righe.size() < byte + 8)
        m_righe.resize(byte + 8);
    size_t fatto = 0;
    for (tstrip_t s = 0, strisce = TIFFNumberOfStrips(tiff); s < strisce && fatto < byte; ++s) {
        // Strips are laid end to end, each limited to the room left, so row y starts at y *
        // byteRiga.
        const tmsize_t letti = TIFFReadEncodedStrip(tiff, s, m_righe.data() + fatto, tmsize_t(byte - fatto));
        if (letti < 0)
            return false;
        fatto += size_t(letti);
    }
    // Too few rows refuse the page, so no leftovers of an earlier page in m_righe get coded.
    if (fatto < byte)
        return false;
    CodificaT4 t4(m_codificata, larghezza, k);
    for (int y = 0; y < altezza; ++y)
        t4.RigaPixel(m_righe.data() + size_t(y) * size_t(byteRiga));
    quanti = t4.Chiudi();
    return true;
}
