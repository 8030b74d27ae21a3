/*
 * Builds a Windows bitmap in memory: headers, palette, then the rows from the bottom up. The image
 * is first brought to a form suited to the requested depth, then each row is packed into a zeroed
 * buffer and appended. The header carries sizes computed beforehand, so the bytes appended later
 * must match them exactly.
 */
#include "platform/imaging/ScrittoreBmp.h"

#include "platform/imaging/Tavolozze.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

void aggiungi16(QByteArray& dati, quint16 valore)
{
    const quint16 le = qToLittleEndian(valore);
    dati.append(reinterpret_cast<const char*>(&le), 2);
}

void aggiungi32(QByteArray& dati, quint32 valore)
{
    const quint32 le = qToLittleEndian(valore);
    dati.append(reinterpret_cast<const char*>(&le), 4);
}

// 96 dpi give 3779.5, rounded to 3780.
quint32 puntiPerMetro(double dpi) { return quint32(std::lround(dpi / 0.0254)); }

} // namespace

namespace ScrittoreBmp {

// Adding 3 and clearing the two low bits rounds up: 5 becomes 8, while 4 stays 4.
qint32 ScanAlign(qint32 byte) { return (byte + 3) & ~3; }

QByteArray Scrivi(const QImage& immagine, int bitsPerPixel, double dpiX, double dpiY)
{
    const int bits = (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8) ? bitsPerPixel : 24;
    const int larghezza = immagine.width();
    const int altezza = immagine.height();
    // At 1 bit, 786 pixels need 99 bytes, padded to 100.
    const qint32 byteRiga = ScanAlign((larghezza * bits + 7) / 8);
    const quint32 voci = bits == 24 ? 0 : (1u << bits);
    const quint32 inizioPixel = 14 + 40 + voci * 4;
    const quint32 dimensionePixel = quint32(byteRiga) * quint32(altezza);

    QImage sorgente;
    QList<QRgb> colori;
    if (bits == 1) {
        // RGB32 lets packed, grey and colour images share the one threshold test below.
        sorgente = immagine.convertToFormat(QImage::Format_RGB32);
        colori = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (bits == 24) {
        sorgente = immagine.convertToFormat(QImage::Format_RGB888);
    } else {
        // An indexed image whose palette fits keeps its own indices and colours; anything else is
        // reduced to a new palette.
        sorgente = (immagine.format() == QImage::Format_Indexed8 && immagine.colorCount() <= int(voci))
                       ? immagine
                       : Tavolozze::Indicizza(immagine, bits, Tavolozza::Optimized, Dither::None);
        colori = sorgente.colorTable();
    }

    QByteArray dati;
    dati.reserve(qsizetype(inizioPixel + dimensionePixel));
    dati.append("BM", 2);
    aggiungi32(dati, inizioPixel + dimensionePixel);
    aggiungi16(dati, 0);
    aggiungi16(dati, 0);
    aggiungi32(dati, inizioPixel);
    aggiungi32(dati, 40);
    aggiungi32(dati, quint32(larghezza));
    aggiungi32(dati, quint32(altezza));
    aggiungi16(dati, 1);
    aggiungi16(dati, quint16(bits));
    aggiungi32(dati, 0);
    aggiungi32(dati, dimensionePixel);
    aggiungi32(dati, puntiPerMetro(dpiX));
    aggiungi32(dati, puntiPerMetro(dpiY));
    aggiungi32(dati, 0);
    aggiungi32(dati, 0);
    for (quint32 i = 0; i < voci; ++i) {
        // A short palette is filled up with black, because the pixel offset counts all the
        // entries.
        const QRgb c = i < quint32(colori.size()) ? colori[qsizetype(i)] : qRgb(0, 0, 0);
        const char voce[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), 0};
        dati.append(voce, 4);
    }

    QByteArray riga(byteRiga, '\0');
    for (int y = altezza - 1; y >= 0; --y) {
        // The 1-bit and 4-bit branches only OR bits in, so leftovers of the previous row would
        // show through; this also zeroes the padding.
        riga.fill('\0');
        char* d = riga.data();
        if (bits == 1) {
            const QRgb* s = reinterpret_cast<const QRgb*>(sorgente.constScanLine(y));
            for (int x = 0; x < larghezza; ++x)
                if (qGray(s[x]) >= 128)
                    d[x >> 3] = char(uchar(d[x >> 3]) | (0x80u >> (x & 7)));
        } else if (bits == 4) {
            const uchar* s = sorgente.constScanLine(y);
            // Even columns take the high half of the byte: indices 3 and 10 are stored as 0x3A.
            for (int x = 0; x < larghezza; ++x)
                d[x >> 1] = char(uchar(d[x >> 1]) | ((s[x] & 0x0f) << ((x & 1) ? 0 : 4)));
        } else if (bits == 8) {
            std::memcpy(d, sorgente.constScanLine(y), size_t(larghezza));
        } else {
            const uchar* s = sorgente.constScanLine(y);
            for (int x = 0; x < larghezza; ++x) {
                // RGB888 holds red first, the file blue first, so the outer two bytes are swapped.
                d[3 * x] = char(s[3 * x + 2]);
                d[3 * x + 1] = char(s[3 * x + 1]);
                d[3 * x + 2] = char(s[3 * x]);
            }
        }
        dati.append(riga);
    }
    return dati;
}

} // namespace ScrittoreBmp
