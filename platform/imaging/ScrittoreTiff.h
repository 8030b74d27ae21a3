#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

typedef struct tiff TIFF;
class BandeG3;

enum class CompressioneTiff {
    Nessuna,
    PackBits,
    CcittG3_1D,
    CcittG3_2D,
    CcittG4,
    Jpeg,
};

// Writes TIFF files in memory with libtiff, one or more pages.
// Bilevel pages are "min-is-white" with 1 bit per sample; CCITT pages are one strip each.
class ScrittoreTiff {
public:
    // Working memory a caller keeps between files, so that page after page reuses it.
    // A band of rows of a G3 page: packed, and coded.
    struct Banda {
        std::vector<uint8_t> righe;
        std::vector<uint8_t> codificata;
    };
    struct Spazio {
        std::vector<uint8_t> righe;
        std::vector<Banda> bande;
        std::vector<char> file;
    };

    explicit ScrittoreTiff(Spazio* spazio = nullptr);
    ~ScrittoreTiff();
    ScrittoreTiff(const ScrittoreTiff&) = delete;
    ScrittoreTiff& operator=(const ScrittoreTiff&) = delete;

    // Appends a page. bitsPerPixel: 1 (black where the nearer colour is black), 4 or 8 (palette; a Grayscale8
    // image at 8 bits is written as grey levels), 16 or 24 (RGB, 8 bits a sample). CCITT needs 1 bit, JPEG 8
    // or 24 (palettes are widened to RGB). Resolutions in dots per inch. False with UltimoErrore() on failure.
    bool AggiungiPagina(const QImage& immagine, int bitsPerPixel, CompressioneTiff compressione,
                        double dpiX, double dpiY, int qualitaJpeg = 90);

    // Work for the next page only: done by one of the threads that code a G3 1-D page while the others code it,
    // left undone for a page of another kind or one refused before its coding.
    void setIntanto(std::function<void()> lavoro) { m_intanto = std::move(lavoro); }
    // The bands of the next page, begun while it was drawn, when it is a G3 1-D page (else left unused).
    void setBande(BandeG3* bande) { m_bande = bande; }

    // Ends the file and returns its bytes; empty after a failure.
    QByteArray Contenuto();
    // The same bytes read where they are, while the writer lives.
    QByteArray ContenutoInPrestito();

    const QString& UltimoErrore() const { return m_errore; }

    // Used by libtiff's callbacks.
    struct Memoria {
        std::vector<char> dati;
        qint64 posizione = 0;
    };

private:
    bool scriviPagina(const QImage& immagine, CompressioneTiff compressione, const std::function<void()>& intanto,
                      BandeG3* bande);
    bool scriviRighe(const QImage& immagine, int bitsPerPixel, int campioni);

    Spazio m_proprio;
    Spazio& m_spazio;
    Memoria m_memoria;
    TIFF* m_tiff = nullptr;
    bool m_fallito = false;
    QString m_errore;
    std::function<void()> m_intanto;
    BandeG3* m_bande = nullptr;
};
