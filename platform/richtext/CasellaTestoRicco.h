#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

class QPainter;

// How LoadFile reads a file (the rich-text box's own codes).
enum class TipoFileTesto : int {
    rtfRTF = 0,   // rich text; a file that is not RTF is read as plain text
    rtfText = 1,  // plain text in Windows-1252
};

// The rich-text box of cover pages: a document loaded from and saved to RTF, a selection that find and the
// selected text work on, and drawing of the text's first page into a rectangle.
// Positions count characters of the text, each paragraph end as one. Text replaced through the selection
// keeps the format of the text it replaces and is always plain text: RTF in a value stays visible as it is.
// Lengths are laid out at 96 dots per inch (15 twips per pixel) whatever the screen.
class CasellaTestoRicco {
public:
    CasellaTestoRicco();
    CasellaTestoRicco(const CasellaTestoRicco&) = delete;
    CasellaTestoRicco& operator=(const CasellaTestoRicco&) = delete;

    // Replaces the content; VelmoraError 53 (missing), 75 (unreadable) or 7 (too large). What the reader left
    // out of a damaged RTF is listed by AvvisiCaricamento().
    void LoadFile(const QString& percorso, TipoFileTesto tipo = TipoFileTesto::rtfRTF);
    // Writes the content as RTF under a temporary name and renames it into place; VelmoraError 75 on failure.
    void SaveFile(const QString& percorso) const;
    const QStringList& AvvisiCaricamento() const { return m_avvisi; }

    // The whole text, paragraphs ended by "\n".
    QString Text() const;

    long SelStart() const;
    void setSelStart(long valore);   // clears the selection's length
    long SelLength() const;
    void setSelLength(long valore);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret) with plain text in the format of the selection's first
    // character; line ends start new paragraphs. The caret ends after the text.
    void setSelText(const QString& testo);

    // Looks for testo from the selection start to the end in any letter case. When found, selects it and
    // answers its position; otherwise answers -1 and leaves the selection.
    long Find(const QString& testo);

    // Draws as much of the text as fits in one page of the rectangle's size, in the painter's coordinates,
    // at dpi dots per inch; what does not fit is left out. Without antialias the text is pure black on white
    // (for one-bit pages).
    void Disegna(QPainter& pittore, const QRectF& rettangolo, int dpi, bool antialias = false) const;

    QTextDocument& Documento() { return m_documento; }
    const QTextDocument& Documento() const { return m_documento; }

    static constexpr qint64 DimensioneMassimaFile = 64LL * 1024 * 1024;

private:
    long ultimaPosizione() const;

    QImage m_dispositivo;  // the layout's paint device: 96 dots per inch
    QTextDocument m_documento;
    QTextCursor m_selezione;
    QStringList m_avvisi;
};
