/*
 * Keeps a QTextDocument and one cursor on it as the selection, through which searching and
 * replacing work. Loading checks the file, fills the document from RTF or Windows-1252 text and
 * starts a new selection; saving hands the document to ScrittoreRtf. Layout uses a small image as
 * its paint device, so that line breaks do not depend on the screen. Drawing works on a copy,
 * which leaves the document and its layout as they were.
 */
#include "platform/richtext/CasellaTestoRicco.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "platform/richtext/LettoreRtf.h"
#include "platform/richtext/ScrittoreRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTextOption>
#include <memory>

namespace {

const QString Sorgente = QStringLiteral("CasellaTestoRicco");

// These numbers reach callers through VelmoraError, which tests and callers can compare, so
// changing one changes the interface.
constexpr long MemoriaEsaurita = 7;
constexpr long FileNonTrovato = 53;
constexpr long AccessoNegato = 75;
constexpr long ValoreNonValido = 380;

constexpr int DpiImpaginazione = 96;
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded to whole dots.
constexpr int PuntiPerMetroImpaginazione = 3780;
// 720 twips at 15 twips per pixel give 48 pixels.
constexpr double TabulazionePredefinita = 720 / 15.0;  // half an inch

// Paragraph and line separators as "\n".
QString semplice(QString testo)
{
    // One character replaces one character, so an index in the resulting text is also a position
    // in the document.
    testo.replace(QChar::ParagraphSeparator, u'\n');
    testo.replace(QChar::LineSeparator, u'\n');
    return testo;
}

// The layout keeps only a pointer to dispositivo, which must therefore outlive the document. The
// margin of 0 puts the text right at the corner of the rectangle it is drawn into.
void preparaDocumento(QTextDocument& documento, QPaintDevice& dispositivo)
{
    documento.documentLayout()->setPaintDevice(&dispositivo);
    documento.setDocumentMargin(0);
    documento.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextOption opzione = documento.defaultTextOption();
    opzione.setTabStopDistance(TabulazionePredefinita);
    documento.setDefaultTextOption(opzione);
}

QImage dispositivoImpaginazione()
{
    // One pixel is enough, since only the resolution is used and nothing is painted on it.
    QImage dispositivo(1, 1, QImage::Format_RGB32);
    dispositivo.setDotsPerMeterX(PuntiPerMetroImpaginazione);
    dispositivo.setDotsPerMeterY(PuntiPerMetroImpaginazione);
    return dispositivo;
}

} // namespace

// The device is declared before the document, so it exists first and is destroyed last while the
// layout points to it.
CasellaTestoRicco::CasellaTestoRicco() : m_dispositivo(dispositivoImpaginazione()), m_selezione(&m_documento)
{
    preparaDocumento(m_documento, m_dispositivo);
}

void CasellaTestoRicco::LoadFile(const QString& percorso, TipoFileTesto tipo)
{
    const QFileInfo info(percorso);
    // The checks on the file raise before the document is touched, so a file that fails them
    // leaves the earlier content and selection. A directory counts as missing.
    if (!info.exists() || !info.isFile())
        GeneraErrore(FileNonTrovato, Sorgente, QStringLiteral("Impossibile trovare il file '%1'").arg(percorso));
    if (info.size() > DimensioneMassimaFile)
        GeneraErrore(MemoriaEsaurita, Sorgente,
                     QStringLiteral("Memoria esaurita: il file '%1' supera %2 byte").arg(percorso).arg(DimensioneMassimaFile));
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        GeneraErrore(AccessoNegato, Sorgente,
                     QStringLiteral("Errore di accesso al file '%1': %2").arg(percorso, file.errorString()));
    // Asks for one byte over the limit: a file that grew after the size check is then noticed
    // without being read whole. A file of exactly the limit still passes.
    const QByteArray dati = file.read(DimensioneMassimaFile + 1);
    if (dati.size() > DimensioneMassimaFile)
        GeneraErrore(MemoriaEsaurita, Sorgente,
                     QStringLiteral("Memoria esaurita: il file '%1' supera %2 byte").arg(percorso).arg(DimensioneMassimaFile));

    m_avvisi.clear();
    // Set again because Documento() lets callers change these defaults, and each load should start
    // from the same ones.
    preparaDocumento(m_documento, m_dispositivo);
    if (tipo == TipoFileTesto::rtfRTF && LettoreRtf::ERtf(dati)) {
        m_avvisi = LettoreRtf::Leggi(dati, m_documento);
    } else {
        QString testo = Cp1252::decode(dati);
        // Pairs go first; otherwise "a\r\nb" would become "a\n\nb", with an empty paragraph in
        // between.
        testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        testo.replace(u'\r', u'\n');
        m_documento.setPlainText(testo);
    }
    m_selezione = QTextCursor(&m_documento);
}

void CasellaTestoRicco::SaveFile(const QString& percorso) const
{
    if (!Percorsi::ScriviAtomico(percorso, ScrittoreRtf::Scrivi(m_documento)))
        GeneraErrore(AccessoNegato, Sorgente, QStringLiteral("Impossibile scrivere il file '%1'").arg(percorso));
}

QString CasellaTestoRicco::Text() const
{
    return semplice(m_documento.toRawText());
}

long CasellaTestoRicco::ultimaPosizione() const
{
    // The count includes the closing paragraph end that even an empty document has: "ab" counts 3,
    // so its last position is 2, and an empty text gives 0.
    return m_documento.characterCount() - 1;
}

long CasellaTestoRicco::SelStart() const
{
    return m_selezione.selectionStart();
}

void CasellaTestoRicco::setSelStart(long valore)
{
    if (valore < 0)
        GeneraErrore(ValoreNonValido, Sorgente, QStringLiteral("Valore della proprietà non valido: SelStart %1").arg(valore));
    // Limited before the cast, so a value too large for int cannot wrap around.
    m_selezione.setPosition(static_cast<int>(qMin(valore, ultimaPosizione())));
}

long CasellaTestoRicco::SelLength() const
{
    return m_selezione.selectionEnd() - m_selezione.selectionStart();
}

void CasellaTestoRicco::setSelLength(long valore)
{
    if (valore < 0)
        GeneraErrore(ValoreNonValido, Sorgente, QStringLiteral("Valore della proprietà non valido: SelLength %1").arg(valore));
    const long inizio = SelStart();
    // Moves the anchor to the start, from which the next call stretches the selection. In a text
    // of 10 characters, start 2 and length 100 end at 10, a length of 8.
    m_selezione.setPosition(static_cast<int>(inizio));
    m_selezione.setPosition(static_cast<int>(qMin(inizio + valore, ultimaPosizione())), QTextCursor::KeepAnchor);
}

QString CasellaTestoRicco::SelText() const
{
    return semplice(m_selezione.selectedText());
}

void CasellaTestoRicco::setSelText(const QString& testo)
{
    QTextCharFormat formato = m_selezione.charFormat();
    if (m_selezione.hasSelection()) {
        QTextCursor primo(&m_documento);
        // charFormat() describes the character before the cursor, so the cursor stands one past
        // the selection's start: for a selection at 8 it stands at 9 and reads character 8. This
        // has to happen before the removal.
        primo.setPosition(m_selezione.selectionStart() + 1);
        formato = primo.charFormat();
        m_selezione.removeSelectedText();
    }
    QString semplice = testo;
    semplice.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    semplice.replace(u'\r', u'\n');
    // An empty text just removes the selection. The format is given explicitly, since after the
    // removal the cursor could take on that of the neighbouring text.
    if (!semplice.isEmpty())
        m_selezione.insertText(semplice, formato);
}

long CasellaTestoRicco::Find(const QString& testo)
{
    if (testo.isEmpty())
        return -1;
    // Given a position rather than the cursor, the search does not skip the current selection, so
    // a match at its start is found again.
    const QTextCursor trovato = m_documento.find(testo, m_selezione.selectionStart());
    if (trovato.isNull())
        return -1;
    m_selezione = trovato;
    return trovato.selectionStart();
}

void CasellaTestoRicco::Disegna(QPainter& pittore, const QRectF& rettangolo, int dpi, bool antialias) const
{
    if (dpi <= 0 || rettangolo.isEmpty())
        return;
    // A copy laid out on a page of the rectangle's size: the page break leaves out what does not fit.
    QImage dispositivo = dispositivoImpaginazione();
    const std::unique_ptr<QTextDocument> copia(m_documento.clone());
    copia->documentLayout()->setPaintDevice(&dispositivo);
    const double scala = double(dpi) / DpiImpaginazione;
    // The page is in layout units: at 200 dpi the scale is 2.083, and a rectangle of 200 by 100
    // gives a page of 96 by 48.
    const QRectF pagina(0, 0, rettangolo.width() / scala, rettangolo.height() / scala);
    copia->setPageSize(pagina.size());
    if (!antialias) {
        QTextCursor tutto(copia.get());
        tutto.select(QTextCursor::Document);
        QTextCharFormat senzaSfumature;
        // Merging changes this one property only and leaves families, sizes and weights alone.
        senzaSfumature.setFontStyleStrategy(QFont::NoAntialias);
        tutto.mergeCharFormat(senzaSfumature);
    }

    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing, antialias);
    pittore.setRenderHint(QPainter::TextAntialiasing, antialias);
    // Moved before scaling, because the corner is in the painter's coordinates and must not be
    // scaled itself.
    pittore.translate(rettangolo.topLeft());
    pittore.scale(scala, scala);
    // Intersecting keeps a clip that the caller has already set.
    pittore.setClipRect(pagina, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = pagina;
    // Text without a colour of its own is drawn in the palette's, which would otherwise follow the
    // desktop's theme.
    contesto.palette.setColor(QPalette::Text, Qt::black);
    copia->documentLayout()->draw(&pittore, contesto);
    pittore.restore();
}
