/*
 * Builds a TIFF of one or more pages in a vector of bytes: libtiff reads, writes and seeks there
 * through the callbacks below instead of in a disk file. AggiungiPagina brings the image to a
 * depth that the file can hold, sets the tags, then sends a CCITT page to scriviPagina and another
 * to scriviRighe before it closes the directory. The vector and the packing buffers come from a
 * Spazio, the caller's or the writer's own, and the vector returns to it in the destructor. Pages
 * must be added before the contents are asked for, since that closes the TIFF.
 */
#include "platform/imaging/ScrittoreTiff.h"

#include "platform/imaging/BandeG3.h"
#include "platform/imaging/ImpacchettaNero.h"
#include "platform/imaging/Tavolozze.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using Memoria = ScrittoreTiff::Memoria;

tmsize_t leggi(thandle_t h, void* buffer, tmsize_t quanti)
{
    auto* m = static_cast<Memoria*>(h);
    const qint64 disponibili = qint64(m->dati.size()) - m->posizione;
    // sposta may leave the position past the end, hence the floor at 0. With 100 bytes held and
    // position 90, a request for 20 gives 10.
    const qint64 n = std::max<qint64>(0, std::min<qint64>(quanti, disponibili));
    if (n > 0)
        std::memcpy(buffer, m->dati.data() + m->posizione, size_t(n));
    m->posizione += n;
    return tmsize_t(n);
}

tmsize_t scrivi(thandle_t h, void* buffer, tmsize_t quanti)
{
    auto* m = static_cast<Memoria*>(h);
    const auto* dati = static_cast<const char*>(buffer);
    // A write can append, overwrite, or start past the end. With 8 bytes held and position 10,
    // writing 4 grows the vector to 14 and leaves bytes 8 and 9 zero.
    const qint64 fine = m->posizione + quanti;
    if (m->posizione == qint64(m->dati.size())) {
        m->dati.insert(m->dati.end(), dati, dati + quanti);   // at the end, as most writes: no zeros first
    } else {
        if (fine > qint64(m->dati.size()))
            m->dati.resize(size_t(fine), 0);
        std::memcpy(m->dati.data() + m->posizione, dati, size_t(quanti));
    }
    m->posizione = fine;
    return quanti;
}

// The offset type is unsigned, so a backward seek arrives as a huge number and the cast to qint64
// gives its sign back. A position past the end is accepted; the vector grows only when scrivi
// writes there.
toff_t sposta(thandle_t h, toff_t scostamento, int origine)
{
    auto* m = static_cast<Memoria*>(h);
    qint64 base = 0;
    if (origine == SEEK_CUR)
        base = m->posizione;
    else if (origine == SEEK_END)
        base = qint64(m->dati.size());
    const qint64 nuova = base + qint64(scostamento);
    if (nuova < 0)
        return toff_t(-1);
    m->posizione = nuova;
    return toff_t(nuova);
}

// Nothing is released here: the bytes belong to the writer and are read after TIFFClose.
int chiudi(thandle_t) { return 0; }
toff_t dimensione(thandle_t h) { return toff_t(static_cast<Memoria*>(h)->dati.size()); }
// 0 tells libtiff that the data cannot be mapped, so it goes through leggi.
int mappa(thandle_t, void**, toff_t*) { return 0; }
void smappa(thandle_t, void*, toff_t) {}

// The user pointer is the writer's m_errore, where a later error replaces an earlier one. The
// nonzero result keeps libtiff from calling its global handler too.
int raccogliErrore(TIFF*, void* utente, const char* modulo, const char* formato, va_list argomenti)
{
    char testo[512];
    std::vsnprintf(testo, sizeof testo, formato, argomenti);
    *static_cast<QString*>(utente) = QStringLiteral("%1: %2").arg(QString::fromUtf8(modulo), QString::fromUtf8(testo));
    return 1;
}

int ignoraAvviso(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Both G3 kinds share one code; GROUP3OPTIONS, set in AggiungiPagina, tells them apart.
uint16_t compressioneLibtiff(CompressioneTiff c)
{
    switch (c) {
    case CompressioneTiff::PackBits: return COMPRESSION_PACKBITS;
    case CompressioneTiff::CcittG3_1D:
    case CompressioneTiff::CcittG3_2D: return COMPRESSION_CCITTFAX3;
    case CompressioneTiff::CcittG4: return COMPRESSION_CCITTFAX4;
    case CompressioneTiff::Jpeg: return COMPRESSION_JPEG;
    case CompressioneTiff::Nessuna: break;
    }
    return COMPRESSION_NONE;
}

bool ccitt(CompressioneTiff c)
{
    return c == CompressioneTiff::CcittG3_1D || c == CompressioneTiff::CcittG3_2D || c == CompressioneTiff::CcittG4;
}

} // namespace


// m_spazio is a reference, so a Spazio passed in must outlive the writer.
ScrittoreTiff::ScrittoreTiff(Spazio* spazio) : m_spazio(spazio ? *spazio : m_proprio)
{
    // Moving the vector and then clearing it drops the previous file's bytes but keeps their
    // capacity for this one.
    m_memoria.dati = std::move(m_spazio.file);
    m_memoria.dati.clear();
    TIFFOpenOptions* opzioni = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(opzioni, raccogliErrore, &m_errore);
    TIFFOpenOptionsSetWarningHandlerExtR(opzioni, ignoraAvviso, nullptr);
    m_tiff = TIFFClientOpenExt("memoria", "w", &m_memoria, leggi, scrivi, sposta, chiudi, dimensione, mappa,
                               smappa, opzioni);
    // libtiff has copied the handlers by now, so the options can go even though the file stays
    // open.
    TIFFOpenOptionsFree(opzioni);
    if (!m_tiff) {
        m_fallito = true;
        if (m_errore.isEmpty())
            m_errore = QStringLiteral("Impossibile creare il file TIFF");
    }
}

// TIFFClose may still write through the callbacks, so it must come before the vector is handed
// back. From then on bytes lent by ContenutoInPrestito are no longer the writer's, and the next
// file built on the same Spazio reuses their memory.
ScrittoreTiff::~ScrittoreTiff()
{
    if (m_tiff)
        TIFFClose(m_tiff);
    m_spazio.file = std::move(m_memoria.dati);
}

bool ScrittoreTiff::AggiungiPagina(const QImage& immagine, int bitsPerPixel, CompressioneTiff compressione,
                                   double dpiX, double dpiY, int qualitaJpeg)
{
    // Both are taken before any check, so that a refused page uses them up and they never reach
    // the page after it.
    const std::function<void()> intanto = std::exchange(m_intanto, nullptr);
    BandeG3* const bande = std::exchange(m_bande, nullptr);
    // A libtiff failure is final for the whole file, while the refusals below leave m_fallito
    // alone and a later page can still be added.
    if (m_fallito)
        return false;
    if (immagine.isNull() || immagine.width() <= 0 || immagine.height() <= 0) {
        m_errore = QStringLiteral("Immagine vuota");
        return false;
    }
    if (ccitt(compressione) && bitsPerPixel != 1) {
        m_errore = QStringLiteral("La compressione CCITT richiede 1 bit per pixel");
        return false;
    }

    QImage pagina = immagine;
    int bits = bitsPerPixel;
    int campioni = 1;
    uint16_t fotometria = PHOTOMETRIC_MINISWHITE;
    // Grey at 8 bits stays as it is; JPEG has no palette form, so 4 bits and coloured 8 bits widen
    // to RGB; the rest becomes a palette page.
    if (bits == 4 || bits == 8) {
        if (bits == 8 && pagina.format() == QImage::Format_Grayscale8) {
            fotometria = PHOTOMETRIC_MINISBLACK;
        } else if (compressione == CompressioneTiff::Jpeg) {
            bits = 24;
        } else {
            // An indexed image is kept if its table fits, at 4 bits up to 16 entries.
            if (pagina.format() != QImage::Format_Indexed8 || pagina.colorCount() > (1 << bits))
                pagina = Tavolozze::Indicizza(pagina, bits, Tavolozza::Optimized, Dither::None);
            fotometria = PHOTOMETRIC_PALETTE;
        }
    } else if (bits != 1) {
        bits = 24;
    }
    if (bits == 24) {
        pagina = pagina.convertToFormat(QImage::Format_RGB888);
        campioni = 3;
        fotometria = PHOTOMETRIC_RGB;
    }
    if (compressione == CompressioneTiff::Jpeg && bits == 1) {
        m_errore = QStringLiteral("La compressione JPEG richiede 8 o 24 bit per pixel");
        return false;
    }

    TIFF* t = m_tiff;
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(pagina.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(pagina.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(bits == 24 ? 8 : bits));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(campioni));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, fotometria);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compressioneLibtiff(compressione));
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(dpiX));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(dpiY));
    // These tags belong to the codec and exist only once COMPRESSION is set, so they must follow
    // it.
    if (compressione == CompressioneTiff::CcittG3_1D)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, uint32_t(0));
    else if (compressione == CompressioneTiff::CcittG3_2D)
        TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, uint32_t(GROUP3OPT_2DENCODING));
    if (compressione == CompressioneTiff::Jpeg)
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, std::clamp(qualitaJpeg, 1, 100));
    // One strip as tall as the page lets scriviPagina write it all as strip 0. The default size
    // elsewhere depends on the width and sample tags set above.
    if (ccitt(compressione))
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(pagina.height()));
    else
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    if (fotometria == PHOTOMETRIC_PALETTE) {
        // libtiff reads 1 << bits entries from each array however few colours there are; the
        // unused ones stay 0.
        const int voci = 1 << bits;
        std::vector<uint16_t> rosso(size_t(voci), 0), verde(size_t(voci), 0), blu(size_t(voci), 0);
        const QList<QRgb> colori = pagina.colorTable();
        for (int i = 0; i < colori.size() && i < voci; ++i) {
            // 257 spreads 8 bits over the full 16: 255 becomes 65535, 128 becomes 32896.
            rosso[size_t(i)] = uint16_t(qRed(colori[i]) * 257);
            verde[size_t(i)] = uint16_t(qGreen(colori[i]) * 257);
            blu[size_t(i)] = uint16_t(qBlue(colori[i]) * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, rosso.data(), verde.data(), blu.data());
    }

    const bool scritta =
        ccitt(compressione) ? scriviPagina(pagina, compressione, intanto, bande) : scriviRighe(pagina, bits, campioni);
    // Writing the directory ends this page and leaves the handle ready for the next one.
    if (!scritta || !TIFFWriteDirectory(t)) {
        m_fallito = true;
        if (m_errore.isEmpty())
            m_errore = QStringLiteral("Scrittura del file TIFF non riuscita");
        return false;
    }
    return true;
}

// The whole page in one strip: G3 1-D coded here by bands (BandeG3), the others by libtiff.
bool ScrittoreTiff::scriviPagina(const QImage& pagina, CompressioneTiff compressione,
                                 const std::function<void()>& intanto, BandeG3* bande)
{
    if (compressione != CompressioneTiff::CcittG3_1D) {
        ImpacchettaRighe(pagina, 0, pagina.height(), m_spazio.righe);
        return TIFFWriteEncodedStrip(m_tiff, 0, m_spazio.righe.data(), tmsize_t((pagina.width() + 7) / 8) * pagina.height())
            >= 0;
    }
    std::optional<BandeG3> proprie;
    if (!bande)
        bande = &proprie.emplace(pagina, m_spazio);
    // The count is in bits: 17 of them take 3 bytes. The code is read from the first band of
    // m_spazio, so a BandeG3 given by setBande must work on this same Spazio.
    const size_t quanti = bande->Completa(intanto);
    const auto byte = tmsize_t((quanti + 7) / 8);
    return TIFFWriteRawStrip(m_tiff, 0, m_spazio.bande[0].codificata.data(), byte) == byte;
}

bool ScrittoreTiff::scriviRighe(const QImage& pagina, int bits, int campioni)
{
    const int larghezza = pagina.width();
    // Rounded up to whole bytes: 5 pixels take 1 byte at 1 bit, 3 at 4 bits and 15 at 24.
    const size_t byteRiga = size_t((larghezza * (bits == 24 ? 8 : bits) * campioni + 7) / 8);
    std::vector<uint8_t> riga(byteRiga);
    for (int y = 0; y < pagina.height(); ++y) {
        if (bits == 1) {
            ImpacchettaNero(pagina, y, riga.data());
        } else if (bits == 4) {
            // The nibbles are ORed in, so the previous row must be wiped. Even columns take the
            // high half: indexes 3 and 10 give 0x3A.
            std::fill(riga.begin(), riga.end(), 0);
            const uchar* sorgente = pagina.constScanLine(y);
            for (int x = 0; x < larghezza; ++x)
                riga[size_t(x >> 1)] |= uint8_t((sorgente[x] & 0x0f) << ((x & 1) ? 0 : 4));
        } else {
            // QImage pads its rows to 4 bytes, so only the byteRiga that hold pixels are copied.
            std::memcpy(riga.data(), pagina.constScanLine(y), byteRiga);
        }
        if (TIFFWriteScanline(m_tiff, riga.data(), uint32_t(y), 0) < 0)
            return false;
    }
    return true;
}

// The constructor with a size copies the bytes, so the result outlives the writer.
QByteArray ScrittoreTiff::Contenuto()
{
    const QByteArray prestito = ContenutoInPrestito();
    return QByteArray(prestito.constData(), prestito.size());
}

QByteArray ScrittoreTiff::ContenutoInPrestito()
{
    // Closing flushes what libtiff still holds, so it precedes the reading. A second call finds
    // m_tiff null and returns the same bytes.
    if (m_tiff) {
        TIFFClose(m_tiff);
        m_tiff = nullptr;
    }
    if (m_fallito)
        return {};
    return QByteArray::fromRawData(m_memoria.dati.data(), qsizetype(m_memoria.dati.size()));
}
