#include "platform/fax/FileFax.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <spandsp.h>
#include <tiffio.h>
#include <vector>

namespace {

constexpr int larghezzaFax = 1728;
constexpr int bytePerRiga = larghezzaFax / 8;

struct Pagina {
    std::vector<uint8_t> righe;  // bytePerRiga a row, 1 black
    int altezza = 0;
    bool fine = false;           // 196 lines per inch
    // a source page already G3 at the fax width goes over as its coded strips
    std::vector<QByteArray> strisce;
    uint32_t righePerStriscia = 0;
    uint32_t opzioniG3 = 0;
    uint16_t ordineBit = FILLORDER_MSB2LSB;
};

bool copiaG3(TIFF* tiff, uint32_t larghezza, uint32_t altezza, uint16_t fotometria, Pagina& p)
{
    uint16_t compressione = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compressione);
    if (compressione != COMPRESSION_CCITTFAX3 || larghezza != larghezzaFax || fotometria != PHOTOMETRIC_MINISWHITE
        || TIFFIsTiled(tiff))
        return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_GROUP3OPTIONS, &p.opzioniG3);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &p.ordineBit);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &p.righePerStriscia);
    p.righePerStriscia = std::min(p.righePerStriscia, altezza);
    const tstrip_t strisce = TIFFNumberOfStrips(tiff);
    for (tstrip_t n = 0; n < strisce; ++n) {
        QByteArray dati(static_cast<qsizetype>(TIFFRawStripSize(tiff, n)), Qt::Uninitialized);
        if (dati.isEmpty() || TIFFReadRawStrip(tiff, n, dati.data(), dati.size()) != dati.size())
            return false;
        p.strisce.push_back(std::move(dati));
    }
    p.altezza = static_cast<int>(altezza);
    return true;
}

// Reads every page of a source into bilevel rows, black as 1, cut or padded to the fax width.
bool leggi(const QString& file, std::vector<Pagina>& pagine, QString& errore)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!tiff) {
        errore = QStringLiteral("Impossibile leggere ") + file;
        return false;
    }
    bool ok = true;
    do {
        uint32_t larghezza = 0, altezza = 0;
        uint16_t bit = 1, campioni = 1, fotometria = PHOTOMETRIC_MINISWHITE, unita = RESUNIT_INCH;
        float yRes = 98;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &larghezza);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &altezza);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bit);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &campioni);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &fotometria);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unita);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yRes);
        if (bit != 1 || campioni != 1 || larghezza == 0 || altezza == 0) {
            errore = QStringLiteral("Immagine non in bianco e nero: ") + file;
            ok = false;
            break;
        }
        const float lineePerPollice = unita == RESUNIT_CENTIMETER ? yRes * 2.54f : yRes;
        Pagina p;
        p.fine = lineePerPollice > 150;
        if (copiaG3(tiff, larghezza, altezza, fotometria, p)) {
            pagine.push_back(std::move(p));
            continue;
        }
        p.strisce.clear();
        p.altezza = static_cast<int>(altezza);
        p.righe.assign(static_cast<size_t>(bytePerRiga) * altezza, 0);
        std::vector<uint8_t> riga(static_cast<size_t>(TIFFScanlineSize(tiff)));
        const int copia = std::min<int>(bytePerRiga, static_cast<int>(riga.size()));
        const bool inverti = fotometria == PHOTOMETRIC_MINISBLACK;
        for (uint32_t y = 0; y < altezza && ok; ++y) {
            if (TIFFReadScanline(tiff, riga.data(), y) < 0) {
                errore = QStringLiteral("Immagine danneggiata: ") + file;
                ok = false;
                break;
            }
            uint8_t* destinazione = p.righe.data() + static_cast<size_t>(y) * bytePerRiga;
            for (int i = 0; i < copia; ++i)
                destinazione[i] = inverti ? static_cast<uint8_t>(~riga[i]) : riga[i];
            const int bitUtili = static_cast<int>(larghezza) - 8 * (copia - 1);
            if (static_cast<int>(larghezza) < larghezzaFax && bitUtili < 8)
                destinazione[copia - 1] &= static_cast<uint8_t>(0xFF << (8 - bitUtili));
        }
        if (ok)
            pagine.push_back(std::move(p));
    } while (ok && TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return ok;
}

bool scrivi(const QString& file, const std::vector<Pagina>& pagine)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "w");
    if (!tiff)
        return false;
    bool ok = true;
    for (size_t n = 0; n < pagine.size() && ok; ++n) {
        const Pagina& p = pagine[n];
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, larghezzaFax);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.altezza);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
        const bool grezza = !p.strisce.empty();
        TIFFSetField(tiff, TIFFTAG_GROUP3OPTIONS, grezza ? p.opzioniG3 : GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tiff, TIFFTAG_FILLORDER, grezza ? p.ordineBit : FILLORDER_LSB2MSB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, grezza ? p.righePerStriscia : static_cast<uint32_t>(p.altezza));
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 204.0f);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, p.fine ? 196.0f : 98.0f);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(n), static_cast<uint16_t>(pagine.size()));
        for (size_t striscia = 0; striscia < p.strisce.size() && ok; ++striscia) {
            QByteArray dati = p.strisce[striscia];
            ok = TIFFWriteRawStrip(tiff, static_cast<tstrip_t>(striscia), dati.data(), dati.size()) == dati.size();
        }
        for (int y = 0; !grezza && y < p.altezza && ok; ++y) {
            ok = TIFFWriteScanline(tiff, const_cast<uint8_t*>(p.righe.data()) + static_cast<size_t>(y) * bytePerRiga,
                                   static_cast<uint32_t>(y)) >= 0;
        }
        ok = ok && TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return ok;
}

} // namespace

namespace FileFax {

bool Importa(const QString& fileFax, const QStringList& sorgenti, QString& errore)
{
    errore.clear();
    std::vector<Pagina> pagine;
    for (const QString& sorgente : sorgenti) {
        if (!sorgente.isEmpty() && !leggi(sorgente, pagine, errore))
            return false;
    }
    if (pagine.empty()) {
        errore = QStringLiteral("Nessuna pagina da inviare");
        return false;
    }
    const QString temporaneo = fileFax + QStringLiteral(".tmp");
    QFile::remove(temporaneo);
    if (!scrivi(temporaneo, pagine)) {
        QFile::remove(temporaneo);
        errore = QStringLiteral("Impossibile scrivere ") + fileFax;
        return false;
    }
    if (std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(fileFax).constData()) != 0) {
        QFile::remove(temporaneo);
        errore = QStringLiteral("Impossibile scrivere ") + fileFax;
        return false;
    }
    return true;
}

QByteArray StreamPagina(const QString& fileFax, int pagina, bool dueD)
{
    QByteArray dati;
    // t4_tx_init keeps the file it opened when the page is not in it (spandsp 0.0.6): the page is looked for first
    TIFF* tiff = TIFFOpen(QFile::encodeName(fileFax).constData(), "r");
    if (!tiff)
        return dati;
    const bool presente = pagina >= 0 && TIFFSetDirectory(tiff, static_cast<tdir_t>(pagina)) == 1;
    TIFFClose(tiff);
    if (!presente)
        return dati;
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

} // namespace FileFax
