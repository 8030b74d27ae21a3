#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

// A PDF file written page by page: images, and text in the TrueType fonts it embeds (reduced to the glyphs
// used). Positions are points from the top-left corner of the page. Bilevel images are stored CCITT G4
// coded, others deflated; an image drawn again (the same QImage contents) is stored once.
// Given an output, the file goes out to it in parts as pages close, so a long document is not held whole.
class DocumentoPdf {
public:
    // False when a part could not be written; no more parts are handed then.
    using Uscita = std::function<bool(const QByteArray& parte)>;

    explicit DocumentoPdf(const QString& titolo, Uscita uscita = {});
    ~DocumentoPdf();
    DocumentoPdf(const DocumentoPdf&) = delete;
    DocumentoPdf& operator=(const DocumentoPdf&) = delete;

    // Ends the current page, if any, and opens a new one of that size.
    void NuovaPagina(const QSizeF& punti);
    int Pagine() const { return int(m_pagine.size()) + (m_paginaAperta ? 1 : 0); }

    // Drawing on the current page (a first page of A4 is opened when there is none).
    void Immagine(const QRectF& destinazione, const QImage& immagine);
    // The text with its top-left corner at the point: the font's ascent above the baseline. A tab is a blank;
    // other control characters draw nothing.
    void Testo(const QPointF& altoSinistra, QStringView testo, const QFont& font, const QColor& colore);

    // The ascent and the line spacing of the font as it is drawn, in points.
    double Ascesa(const QFont& font);
    double Interlinea(const QFont& font);

    // The whole file (without an output); the document takes no more drawing after it.
    QByteArray Chiudi();
    // The rest of the file handed to the output; false when a part of it could not be written.
    bool ChiudiInUscita();

private:
    struct FontIncorporato;
    struct Deflazione;

    void Concludi();
    qint64 Posizione() const { return m_scritti + m_file.size(); }
    void Consegna();
    int NuovoOggetto();
    void IniziaOggetto(int numero);
    void ScriviStream(int numero, const QByteArray& dizionario, const QByteArray& dati);
    void ChiudiPagina();
    void ScriviPaginaChiusa();
    void ScriviCodificate(qsizetype finoAllaPagina);
    void RichiediPagina();
    int OggettoImmagine(const QImage& immagine);
    FontIncorporato& Font(const QFont& font);
    FontIncorporato& FontPerChiave(const QFont& font);
    void ScriviFont(FontIncorporato& font);
    void Colore(const QColor& colore);

    QByteArray m_file;                        // what the output has not had yet
    Uscita m_uscita;
    qint64 m_scritti = 0;                     // bytes handed to it
    bool m_consegnato = true;                 // every part handed was written
    std::vector<qint64> m_posizioni;          // of each object, by number (0 unused)
    int m_catalogo = 0;
    int m_alberoPagine = 0;
    int m_risorse = 0;
    int m_info = 0;
    QString m_titolo;

    QList<int> m_pagine;                      // page objects
    bool m_paginaAperta = false;
    QSizeF m_dimensione;
    QByteArray m_contenuto;                   // of the open page
    QByteArray m_riserva;                     // the room of a page written, for the next one
    // The page closed last, its contents deflated on the deflating thread while the next page is drawn:
    // written when that page closes.
    struct PaginaChiusa {
        int contenuto;
        int pagina;
        qsizetype indice;
        QSizeF dimensione;
        std::shared_ptr<Deflazione> deflazione;
        std::future<QByteArray> dati;
    };
    std::optional<PaginaChiusa> m_paginaChiusa;
    QRgb m_coloreCorrente = 0;

    QHash<qint64, int> m_immagini;            // QImage::cacheKey -> image object
    QList<int> m_oggettiImmagini;
    // Bilevel images being coded, in order: written once the pages before theirs are closed.
    struct ImmagineInCodifica {
        int numero;
        qsizetype pagina;                     // index of the page that drew it first
        QByteArray dizionario;
        std::shared_future<QByteArray> dati;
    };
    std::deque<ImmagineInCodifica> m_inCodifica;
    // Other images of the open page, written after the page closed before it.
    struct ImmagineDellaPagina {
        int numero;
        QByteArray dizionario;
        QByteArray dati;
    };
    std::vector<ImmagineDellaPagina> m_immaginiPagina;

    QHash<QString, std::shared_ptr<FontIncorporato>> m_fontPerChiave;
    QList<std::shared_ptr<FontIncorporato>> m_font;
    QFont m_ultimoFont;                       // the font of the last text, and how it is embedded
    FontIncorporato* m_ultimo = nullptr;
    int m_fontPagina = 0;                     // the font and size the page's text state holds (0: none yet)
    double m_puntiPagina = 0;
};
