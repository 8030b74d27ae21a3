#include "platform/fax/FileFax.h"

#include "platform/ccitt/CodificaT4.h"
#include "platform/fax/ScrittoreFileFax.h"

#include <QFile>
#include <cstdio>
#include <tiffio.h>
#include <vector>

namespace {

constexpr int larghezzaFax = 1728;
constexpr int bytePerRiga = larghezzaFax / 8;

// A source page already G3 at the fax width goes over as its coded strips.
bool copiaG3(TIFF* tiff, uint32_t larghezza, uint32_t altezza, uint16_t fotometria, ScrittoreFileFax::Pagina& p,
             std::vector<QByteArray>& strisce)
{
    uint16_t compressione = COMPRESSION_NONE, ordine = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compressione);
    if (compressione != COMPRESSION_CCITTFAX3 || larghezza != larghezzaFax || fotometria != PHOTOMETRIC_MINISWHITE
        || TIFFIsTiled(tiff))
        return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_GROUP3OPTIONS, &p.opzioniG3);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &ordine);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &p.righePerStriscia);
    p.primoBitBasso = ordine == FILLORDER_LSB2MSB;
    p.righePerStriscia = std::min(p.righePerStriscia, altezza);
    const tstrip_t quante = TIFFNumberOfStrips(tiff);
    strisce.resize(quante);
    for (tstrip_t n = 0; n < quante; ++n) {
        QByteArray& dati = strisce[n];
        dati.resize(static_cast<qsizetype>(TIFFRawStripSize(tiff, n)));
        if (dati.isEmpty() || TIFFReadRawStrip(tiff, n, dati.data(), dati.size()) != dati.size())
            return false;
    }
    return true;
}

// Any other bilevel page: its rows, black as 1, cut or padded to the fax width, coded 2-D in one strip.
bool ricodifica(TIFF* tiff, uint32_t larghezza, uint32_t altezza, uint16_t fotometria, ScrittoreFileFax::Pagina& p,
                std::vector<QByteArray>& strisce)
{
    std::vector<uint8_t> righe(static_cast<size_t>(bytePerRiga) * altezza + 8, 0);
    std::vector<uint8_t> riga(static_cast<size_t>(TIFFScanlineSize(tiff)));
    const int copia = std::min<int>(bytePerRiga, static_cast<int>(riga.size()));
    const bool inverti = fotometria == PHOTOMETRIC_MINISBLACK;
    for (uint32_t y = 0; y < altezza; ++y) {
        if (TIFFReadScanline(tiff, riga.data(), y) < 0)
            return false;
        uint8_t* destinazione = righe.data() + static_cast<size_t>(y) * bytePerRiga;
        for (int i = 0; i < copia; ++i)
            destinazione[i] = inverti ? static_cast<uint8_t>(~riga[i]) : riga[i];
        const int bitUtili = static_cast<int>(larghezza) - 8 * (copia - 1);
        if (static_cast<int>(larghezza) < larghezzaFax && bitUtili < 8)
            destinazione[copia - 1] &= static_cast<uint8_t>(0xFF << (8 - bitUtili));
    }
    std::vector<uint8_t> codificata;
    CodificaT4 g3(codificata, larghezzaFax, p.fine ? 4 : 2, true);
    for (uint32_t y = 0; y < altezza; ++y)
        g3.RigaPixel(righe.data() + static_cast<size_t>(y) * bytePerRiga);
    const size_t byte = g3.Chiudi();
    strisce.assign(1, QByteArray(reinterpret_cast<const char*>(codificata.data()), static_cast<qsizetype>(byte)));
    p.opzioniG3 = GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS;
    p.primoBitBasso = true;
    p.righePerStriscia = altezza;
    return true;
}

// Every page of a source into the fax file, in order.
bool aggiungi(const QString& file, ScrittoreFileFax& scrittore, const QString& fileFax, QString& errore)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!tiff) {
        errore = QStringLiteral("Impossibile leggere ") + file;
        return false;
    }
    bool ok = true;
    std::vector<QByteArray> strisce;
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
        ScrittoreFileFax::Pagina p;
        p.fine = lineePerPollice > 150;
        p.altezza = static_cast<int>(altezza);
        if (!copiaG3(tiff, larghezza, altezza, fotometria, p, strisce)
            && !ricodifica(tiff, larghezza, altezza, fotometria, p, strisce)) {
            errore = QStringLiteral("Immagine danneggiata: ") + file;
            ok = false;
            break;
        }
        if (!scrittore.Aggiungi(p, strisce)) {
            errore = QStringLiteral("Impossibile scrivere ") + fileFax;
            ok = false;
        }
    } while (ok && TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return ok;
}

} // namespace

namespace FileFax {

bool Importa(const QString& fileFax, const QStringList& sorgenti, QString& errore)
{
    errore.clear();
    const QString temporaneo = fileFax + QStringLiteral(".tmp");
    QFile::remove(temporaneo);
    bool ok = true;
    {
        ScrittoreFileFax scrittore(temporaneo);
        for (const QString& sorgente : sorgenti) {
            if (!sorgente.isEmpty() && !aggiungi(sorgente, scrittore, fileFax, errore)) {
                ok = false;
                break;
            }
        }
        if (ok && scrittore.Pagine() == 0) {
            errore = QStringLiteral("Nessuna pagina da inviare");
            ok = false;
        }
        if (ok && !scrittore.Chiudi()) {
            errore = QStringLiteral("Impossibile scrivere ") + fileFax;
            ok = false;
        }
    }
    if (ok && std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(fileFax).constData()) != 0) {
        errore = QStringLiteral("Impossibile scrivere ") + fileFax;
        ok = false;
    }
    if (!ok)
        QFile::remove(temporaneo);
    return ok;
}

} // namespace FileFax
