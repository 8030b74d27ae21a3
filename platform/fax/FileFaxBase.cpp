/*
 * Builds the fax file source by source into a temporary file that takes the final name only when
 * all went well. Each source is first walked through FileFaxDirectory, which lets G3 strips be
 * copied without libtiff; at the first page that does not qualify, libtiff takes over for the rest
 * of that source. There a page is either copied as raw strips or decoded and coded again. One
 * Spazio serves all the pages, so a page's strips must reach the writer before the next page is
 * read.
 */
#include "platform/fax/FileFaxBase.h"

#include "platform/ccitt/CodificaT4.h"
#include "platform/fax/FileFaxDirectory.h"
#include "platform/fax/FileFaxLettore.h"
#include "platform/fax/ScrittoreFileFax.h"

#include <cstdio>
#include <string>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

using FileFaxBase::Esito;

namespace {

constexpr int larghezzaFax = 1728;
constexpr int bytePerRiga = larghezzaFax / 8;

// What the pages go through, kept from page to page.
struct Spazio {
    std::vector<uint8_t> dati;                       // the page's coded strips, one after the other
    std::vector<ScrittoreFileFax::Striscia> strisce;  // each within dati
    std::vector<uint8_t> righe;
    std::vector<uint8_t> riga;
    FileFaxDirectory directory;
};

// The page's height and resolution down.
ScrittoreFileFax::Pagina paginaFax(uint32_t altezza, uint16_t unita, float yRes)
{
    // A resolution per centimetre is brought to inches first: 77 lines per cm give about 195.6 and
    // count as fine, 38.5 give about 97.8 and do not.
    const float lineePerPollice = unita == RESUNIT_CENTIMETER ? yRes * 2.54f : yRes;
    ScrittoreFileFax::Pagina p;
    p.fine = lineePerPollice > 150;
    p.altezza = static_cast<int>(altezza);
    return p;
}

// The coded strips of a G3 page read as they are.
bool leggiStrisce(FileFaxLettore& lettore, const FileFaxDirectory& d, Spazio& spazio)
{
    size_t totale = 0;
    for (const uint32_t byte : d.byte)
        totale += byte;
    // Room for the whole page is made before any strip is recorded, because the strips point into
    // dati and a later resize could move it. The buffer only grows, so it may be longer than the
    // page.
    if (spazio.dati.size() < totale)
        spazio.dati.resize(totale);
    spazio.strisce.clear();
    size_t inizio = 0;
    for (size_t n = 0; n < d.offset.size(); ++n) {
        // A short read makes the caller leave the page to libtiff rather than fail the import.
        if (!lettore.Leggi(d.offset[n], spazio.dati.data() + inizio, d.byte[n]))
            return false;
        spazio.strisce.emplace_back(spazio.dati.data() + inizio, d.byte[n]);
        inizio += d.byte[n];
    }
    return true;
}

// A source page already G3 at the fax width goes over as its coded strips.
bool copiaG3(TIFF* tiff, uint32_t larghezza, uint32_t altezza, uint16_t fotometria, ScrittoreFileFax::Pagina& p,
             Spazio& spazio)
{
    uint16_t compressione = COMPRESSION_NONE, ordine = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compressione);
    // Black must already be 1 in the source, since coded strips cannot simply be inverted; a page
    // with the opposite sense goes to ricodifica.
    if (compressione != COMPRESSION_CCITTFAX3 || larghezza != larghezzaFax || fotometria != PHOTOMETRIC_MINISWHITE
        || TIFFIsTiled(tiff))
        return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_GROUP3OPTIONS, &p.opzioniG3);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &ordine);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &p.righePerStriscia);
    // The raw bytes are not reordered, so the page has to carry the bit order they were stored in.
    p.primoBitBasso = ordine == FILLORDER_LSB2MSB;
    // A file without this tag gets libtiff's huge default, which the height brings down to one
    // strip for the page.
    p.righePerStriscia = std::min(p.righePerStriscia, altezza);
    const tstrip_t quante = TIFFNumberOfStrips(tiff);
    // Sizes are summed in a first pass so that dati has its final place before the second pass
    // stores pointers into it.
    size_t totale = 0;
    for (tstrip_t n = 0; n < quante; ++n) {
        const tmsize_t byte = TIFFRawStripSize(tiff, n);
        if (byte <= 0)
            return false;
        totale += size_t(byte);
    }
    if (spazio.dati.size() < totale)
        spazio.dati.resize(totale);
    spazio.strisce.clear();
    size_t inizio = 0;
    for (tstrip_t n = 0; n < quante; ++n) {
        const tmsize_t byte = TIFFRawStripSize(tiff, n);
        if (TIFFReadRawStrip(tiff, n, spazio.dati.data() + inizio, byte) != byte)
            return false;
        spazio.strisce.emplace_back(spazio.dati.data() + inizio, size_t(byte));
        inizio += size_t(byte);
    }
    return true;
}

// Any other bilevel page: its rows, black as 1, cut or padded to the fax width, coded 2-D in one strip.
bool ricodifica(TIFF* tiff, uint32_t larghezza, uint32_t altezza, uint16_t fotometria, ScrittoreFileFax::Pagina& p,
                Spazio& spazio)
{
    std::vector<uint8_t>& righe = spazio.righe;
    // Filled with zeros for each page, because zero is white here: what a narrow page does not
    // cover stays white, and nothing of the page before shows through.
    righe.assign(static_cast<size_t>(bytePerRiga) * altezza + 8, 0);
    std::vector<uint8_t>& riga = spazio.riga;
    riga.resize(static_cast<size_t>(TIFFScanlineSize(tiff)));
    // At most 216 bytes of a row are taken, so a wider page loses its right side and a narrower
    // one starts at the left edge.
    const int copia = std::min<int>(bytePerRiga, static_cast<int>(riga.size()));
    const bool inverti = fotometria == PHOTOMETRIC_MINISBLACK;
    for (uint32_t y = 0; y < altezza; ++y) {
        if (TIFFReadScanline(tiff, riga.data(), y) < 0)
            return false;
        uint8_t* destinazione = righe.data() + static_cast<size_t>(y) * bytePerRiga;
        for (int i = 0; i < copia; ++i)
            destinazione[i] = inverti ? static_cast<uint8_t>(~riga[i]) : riga[i];
        // The unused low bits of a narrow row's last byte are cleared, as inverting may have
        // turned them black. With a width of 1001, copia is 126 and bitUtili is 1001 - 1000 = 1,
        // so the mask is 0x80 and one pixel is kept. With 1000 all 8 bits count and nothing is
        // masked.
        const int bitUtili = static_cast<int>(larghezza) - 8 * (copia - 1);
        if (static_cast<int>(larghezza) < larghezzaFax && bitUtili < 8)
            destinazione[copia - 1] &= static_cast<uint8_t>(0xFF << (8 - bitUtili));
    }
    CodificaT4 g3(spazio.dati, larghezzaFax, p.fine ? 4 : 2, true);
    for (uint32_t y = 0; y < altezza; ++y)
        g3.RigaPixel(righe.data() + static_cast<size_t>(y) * bytePerRiga);
    const size_t byte = g3.Chiudi();
    // The pointer is taken after the coding has ended, when dati holds the whole page.
    spazio.strisce.assign(1, ScrittoreFileFax::Striscia(spazio.dati.data(), byte));
    // These replace what copiaG3 may have put in p before it gave up on the page.
    p.opzioniG3 = GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS;
    p.primoBitBasso = true;
    p.righePerStriscia = altezza;
    return true;
}

// The pages of a source from `pagina` on, as libtiff reads them.
Esito aggiungiTiff(FileFaxLettore& lettore, int pagina, ScrittoreFileFax& scrittore, Spazio& spazio)
{
    TIFF* tiff = lettore.Tiff();
    if (!tiff)
        return Esito::Illeggibile;
    // libtiff opens at the first directory, so a move is needed only when earlier pages have
    // already been added. They must be skipped here or they would appear twice.
    if (pagina > 0 && !TIFFSetDirectory(tiff, tdir_t(pagina)))
        return Esito::Fatto;   // no page there that libtiff reads either
    Esito esito = Esito::Fatto;
    do {
        uint32_t larghezza = 0, altezza = 0;
        uint16_t bit = 1, campioni = 1, fotometria = PHOTOMETRIC_MINISWHITE, unita = RESUNIT_INCH;
        // The values set here stand for tags the page lacks: without a resolution it counts as 98
        // lines per inch, thus not fine.
        float yRes = 98;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &larghezza);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &altezza);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bit);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &campioni);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &fotometria);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unita);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yRes);
        if (bit != 1 || campioni != 1 || larghezza == 0 || altezza == 0)
            return Esito::NonInBiancoENero;
        ScrittoreFileFax::Pagina p = paginaFax(altezza, unita, yRes);
        // copiaG3 only declines a page, even when a strip cannot be read; the page is reported as
        // damaged once decoding it has failed too.
        if (!copiaG3(tiff, larghezza, altezza, fotometria, p, spazio)
            && !ricodifica(tiff, larghezza, altezza, fotometria, p, spazio))
            return Esito::Danneggiata;
        if (!scrittore.Aggiungi(p, spazio.strisce))
            esito = Esito::NonScritto;
    } while (esito == Esito::Fatto && TIFFReadDirectory(tiff));
    return esito;
}

// Every page of a source into the fax file, in order: the pages G3 at the fax width read here, from the first of
// any other kind on by libtiff.
Esito aggiungiPagine(FileFaxLettore& lettore, ScrittoreFileFax& scrittore, Spazio& spazio)
{
    FileFaxDirectory& d = spazio.directory;
    // Counts the pages already written, which is also the index where libtiff must go on. If pages
    // 0 and 1 are copied and page 2 is PackBits, libtiff starts at 2 and also handles any G3 page
    // after it.
    int pagina = 0;
    bool grande = false;
    // a chain that does not go forward is left to libtiff, which knows a loop
    for (uint32_t posizione = FileFaxDirectory::Prima(lettore, grande), prima = 0; posizione > prima;
         prima = posizione, posizione = d.seguente) {
        if (!d.Leggi(lettore, posizione, grande))
            break;
        if (d.bit != 1 || d.campioni != 1 || d.larghezza == 0 || d.altezza == 0)
            return Esito::NonInBiancoENero;
        // The strips are read last, once the cheaper checks have passed. Leaving the loop here
        // comes before Aggiungi and the count, so libtiff starts with this very page.
        if (d.larghezza != larghezzaFax || d.fotometria != PHOTOMETRIC_MINISWHITE || !d.G3InStrisce(lettore.Dimensione())
            || !leggiStrisce(lettore, d, spazio))
            break;
        ScrittoreFileFax::Pagina p = paginaFax(d.altezza, d.unita, d.yRes);
        p.opzioniG3 = d.opzioniG3;
        p.primoBitBasso = d.ordine == FILLORDER_LSB2MSB;
        p.righePerStriscia = std::min(d.righePerStriscia, d.altezza);
        if (!scrittore.Aggiungi(p, spazio.strisce))
            return Esito::NonScritto;
        ++pagina;
        // A chain that ends here needs no libtiff at all.
        if (d.seguente == 0)
            return Esito::Fatto;
    }
    return aggiungiTiff(lettore, pagina, scrittore, spazio);
}

Esito aggiungi(const char* file, FileFaxLettore& lettore, ScrittoreFileFax& scrittore, Spazio& spazio)
{
    if (!lettore.Apri(file))
        return Esito::Illeggibile;
    const Esito esito = aggiungiPagine(lettore, scrittore, spazio);
    // Closing ends the use of this file but keeps the reader's window for the next source.
    lettore.Chiudi();
    return esito;
}

} // namespace

namespace FileFaxBase {

Risultato Importa(const char* fileFax, std::span<const char* const> sorgenti)
{
    // The temporary file lies in the same directory, so the rename stays within one file system
    // and replaces an older fax file in one step.
    const std::string temporaneo = std::string(fileFax) + ".tmp";
    ::unlink(temporaneo.c_str());
    Risultato risultato;
    {
        // The inner block ends the writer and the reader before the file is renamed or removed.
        ScrittoreFileFax scrittore(temporaneo.c_str());
        FileFaxLettore lettore;
        Spazio spazio;
        // The first failure stops the loop with sorgente at the source it came from; empty paths
        // are passed over but still count in the index.
        for (size_t i = 0; i < sorgenti.size() && risultato.esito == Esito::Fatto; ++i) {
            if (*sorgenti[i]) {
                risultato.esito = aggiungi(sorgenti[i], lettore, scrittore, spazio);
                risultato.sorgente = i;
            }
        }
        if (risultato.esito == Esito::Fatto && scrittore.Pagine() == 0)
            risultato.esito = Esito::NessunaPagina;
        // Closing can fail although each page was accepted, so its result decides whether the file
        // may take its final name.
        if (risultato.esito == Esito::Fatto && !scrittore.Chiudi())
            risultato.esito = Esito::NonScritto;
    }
    if (risultato.esito == Esito::Fatto && std::rename(temporaneo.c_str(), fileFax) != 0)
        risultato.esito = Esito::NonScritto;
    if (risultato.esito != Esito::Fatto)
        ::unlink(temporaneo.c_str());
    return risultato;
}

} // namespace FileFaxBase
