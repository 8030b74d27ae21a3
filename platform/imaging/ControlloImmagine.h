#pragma once

#include "platform/imaging/CacheTesto.h"
#include "platform/imaging/CodiciImmagine.h"
#include "platform/imaging/ScrittoreTiff.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class BandeG3;
class QPainter;

// The imaging control: one bitmap with its colour depth and resolution, and the operations the page drawing
// performs on it. Coordinates and sizes are pixels of the bitmap; text is drawn at 15 twips per pixel with font
// sizes in points (UnitaPagina). A 1-bit bitmap holds only black and white pixels; text on it is not antialiased.
// It is kept packed (ImmagineUnBit) while only operations that work on bits reach it (creation, fill, copies, text
// runs from the cache) and turned into its Grayscale8 form for the first one that needs the painter; either form
// gives the same pictures.
// Operations on a control without a bitmap raise VelmoraError 5; text draws report it by their result instead.
class ControlloImmagine {
public:
    ControlloImmagine();
    ~ControlloImmagine();
    ControlloImmagine(const ControlloImmagine&) = delete;
    ControlloImmagine& operator=(const ControlloImmagine&) = delete;

    // Bitmap
    // The first page at its own colour depth and resolution; VelmoraError 53, 75 or 321 on failure.
    void Carica(const QString& percorso);
    // bitsPerPixel 0 keeps the bitmap's depth; CCITT formats always write 1 bit, JPEG 8 (grey) or 24.
    // fattoreQualita: JPEG quality factor, 2 the best, 255 the worst, 0 the default. The file is written under a
    // temporary name and renamed; VelmoraError 5 or 75 on failure.
    void Salva(const QString& percorso, FormatoFile formato, int bitsPerPixel = 0, int fattoreQualita = 0);
    // The bitmap, a packed 1-bit one, is to be saved in G3 one-dimensional (CcittG31D) once drawn: the rows text
    // drawing has passed (TestoSotto) are coded on the worker threads while the rest is drawn. Any other change
    // of the bitmap, or text reaching back into those rows, takes the coding back; the file is the same anyway.
    void AnticipaCodificaG3();
    // Text from now on is drawn at y or below it (its top-left corners).
    void TestoSotto(float y);
    // A new white bitmap; bitsPerPixel 1, 4, 8, 16, 24 or 32.
    void CreaBitmap(int larghezza, int altezza, int bitsPerPixel);
    void CopiaDa(const ControlloImmagine& altro);   // bitmap, depth and resolution
    void Libera();
    bool HaBitmap() const { return !m_superficie.isNull(); }
    void Riempi(const QColor& colore);
    int Larghezza() const { return m_superficie.width(); }
    int Altezza() const { return m_superficie.height(); }
    int BitsPerPixel() const { return m_bits; }
    // A 1-bit bitmap as a QImage::Format_Mono with index 0 black and 1 white, the form a PDF job stores as a
    // compact bitmap; other depths are returned as they are. While the picture is unchanged the same QImage comes
    // back, so a PDF job stores it once.
    QImage ImmagineBitmap() const;
    // The colour of one pixel as 0xRRGGBB: 0 is black.
    QRgb Pixel(int x, int y) const;
    // The bitmap for drawing it elsewhere (printing): Grayscale8 at 1 bit per pixel, else RGB32.
    QImage Immagine() const;

    // Resolution written into files, dots per inch; drawing is not affected by it.
    int RisoluzioneX() const { return m_dpiX; }
    int RisoluzioneY() const { return m_dpiY; }
    void setRisoluzione(int dpiX, int dpiY);

    // Text
    const QFont& Font() const { return m_font; }
    void setFont(const QFont& font);
    const QColor& ColoreTesto() const { return m_coloreTesto; }
    void setColoreTesto(const QColor& colore);
    bool DisegnoPersistente() const { return m_persistente; }
    // While on, DisegnaTesto writes into the bitmap; off, it leaves the bitmap as it is.
    void setDisegnoPersistente(bool attivo);
    // Text whose top-left corner is at x, y. 0 on success, -1 on failure (UltimoErrore() says why).
    int DisegnaTesto(float x, float y, const QString& testo);
    // Text turned by gradi counter-clockwise, its turned box with the top-left corner at x, y.
    int DisegnaTestoRuotato(double x, double y, const QString& testo, int gradi);
    const QString& UltimoErrore() const { return m_errore; }

    // Geometry
    // Clockwise by centesimi hundredths of a degree; adatta grows the bitmap to hold the whole picture,
    // otherwise the size stays; uncovered areas take the fill colour.
    void Ruota(int centesimi, bool adatta, const QColor& riempimento);
    void Flip();      // top to bottom
    void Reverse();   // left to right
    // Keeps the rectangle (clipped to the bitmap).
    void Ritaglia(int x, int y, int larghezza, int altezza);
    // The bitmap takes the new size; the picture stays at the top-left corner, new areas are white.
    void Ingrandisci(int larghezza, int altezza);
    // The picture scaled to the new size.
    void Ridimensiona(int larghezza, int altezza, ModoRidimensiona modo);
    // Converts to bitsPerPixel (1, 4, 8, 16, 24, 32) with the palette and the dithering given.
    void CambiaColori(int bitsPerPixel, Tavolozza tavolozza, Dither dither);

    // Combining
    // Copies the source rectangle (sx, sy, larghezza, altezza) to (dx, dy).
    void Combina(int dx, int dy, int larghezza, int altezza, const ControlloImmagine& sorgente, int sx, int sy,
                 ModoCombina modo = ModoCombina::Copia);
    // The whole picture stretched into the rectangle of another bitmap.
    void DisegnaIn(ControlloImmagine& destinazione, int x, int y, int larghezza, int altezza) const;
    // Lets other code draw into the bitmap (the device context of the platform).
    void Disegna(const std::function<void(QPainter&)>& disegno);

private:
    void richiediBitmap(const char* operazione) const;
    bool impaccata() const { return m_superficie.format() == QImage::Format_Mono; }
    void inGrigi();              // a packed bitmap turned into its Grayscale8 form
    QImage grigi() const;        // the bitmap in its Grayscale8 form at 1 bit, else as it is
    QImage impacchettata() const;   // a Grayscale8 1-bit bitmap packed, the last one kept
    void chiudiPittore() const;
    QPainter& pittore();
    QFont fontDiDisegno() const;
    void dopoDisegnoLibero();
    void setSuperficie(QImage superficie);
    bool anticipoPossibile() const;
    void annullaAnticipo();   // before any change of the bitmap but text below the rows done

    QImage m_superficie;
    int m_bits = 0;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QFont m_font;
    QColor m_coloreTesto = Qt::black;
    bool m_persistente = false;
    double m_ascesa = -1;   // of the drawing font; -1 until measured
    CacheTesto m_cacheTesto;   // black text on 1-bit bitmaps
    bool m_fontCacheValido = false;
    ScrittoreTiff::Spazio m_spazioTiff;   // kept from page to page
    bool m_anticipoChiesto = false;
    std::unique_ptr<BandeG3> m_anticipo;  // coding ahead, over the rows above m_righeFinite
    int m_righeFinite = 0;
    double m_altezzaTesto = -1;          // of the drawing font's runs; -1 until measured
    mutable QImage m_bitmap;              // the last packed form made and the picture it was made of
    mutable qint64 m_chiaveBitmap = -1;
    qint64 m_chiaveBiancoNero = -1;       // the last picture reduced to one bit that was black and white already
    QString m_errore;
    mutable std::unique_ptr<QPainter> m_pittore;
};
