#include "platform/fax/FileFax.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <tiffio.h>
#include <vector>

namespace {

constexpr int larghezzaFax = 1728;
constexpr int bytePerRiga = larghezzaFax / 8;

struct Pagina {
    std::vector<uint8_t> righe;  // bytePerRiga a row, 1 black
    int altezza = 0;
    bool fine = false;           // 196 lines per inch
};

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
        p.altezza = static_cast<int>(altezza);
        p.fine = lineePerPollice > 150;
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
        TIFFSetField(tiff, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, p.altezza);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 204.0f);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, p.fine ? 196.0f : 98.0f);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(n), static_cast<uint16_t>(pagine.size()));
        for (int y = 0; y < p.altezza && ok; ++y) {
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

} // namespace FileFax
