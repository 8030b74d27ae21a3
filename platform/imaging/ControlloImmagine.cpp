/*
 * Holds one page bitmap in memory, draws on it, reshapes it and saves it as TIFF, BMP, JPEG or
 * PNG. The pixels live in m_superficie, packed Mono or Grayscale8 at 1 bit and RGB32 at other
 * depths, while m_bits records the nominal depth. Two helpers work on that same memory between
 * calls: a painter kept open for runs of text and a G3 coding of the rows already finished. An
 * operation that replaces the bitmap therefore ends both first, and new pictures are installed
 * through setSuperficie. Free drawing through Disegna is brought back to black and white at 1 bit.
 */
#include "platform/imaging/ControlloImmagine.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "platform/imaging/BandeG3.h"
#include "platform/imaging/ImmagineUnBit.h"
#include "platform/imaging/LettoreImmagine.h"
#include "platform/imaging/Retinatura.h"
#include "platform/imaging/ScrittoreBmp.h"
#include "platform/imaging/ScrittoreTiff.h"
#include "platform/imaging/Tavolozze.h"
#include "platform/imaging/UnitaPagina.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

const QString Sorgente = QStringLiteral("ControlloImmagine");

// 32 is accepted on input, but CreaBitmap and CambiaColori record it as 24, because both depths
// use the same RGB32 surface.
bool profonditaValida(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Depths from 4 to 32 share the RGB32 layout, so the surface format cannot tell them apart; only
// m_bits does.
QImage::Format formatoSuperficie(int bits)
{
    return bits == 1 ? QImage::Format_Mono : QImage::Format_RGB32;
}

// The quality factor runs from 2 (best) to 255 (worst); Qt's quality from 100 down to 1.
int qualitaJpeg(int fattore)
{
    if (fattore <= 0)
        return 75;
    if (fattore <= 2)
        return 95;
    // Linear from 95 at factor 2 to 1 at factor 255, in integer arithmetic: 128 gives 126 * 94 /
    // 253 = 46, hence quality 49. A factor above 255 would go below 1 and is clamped.
    return std::clamp(95 - (fattore - 2) * 94 / 253, 1, 95);
}

// An empty result means that the format is not a TIFF one; Salva uses it to choose between the
// TIFF writer and the other branches.
std::optional<CompressioneTiff> compressioneDi(FormatoFile formato)
{
    switch (formato) {
    case FormatoFile::Tif: return CompressioneTiff::Nessuna;
    case FormatoFile::TifPackBits: return CompressioneTiff::PackBits;
    case FormatoFile::CcittG31D: return CompressioneTiff::CcittG3_1D;
    case FormatoFile::CcittG32D: return CompressioneTiff::CcittG3_2D;
    case FormatoFile::CcittG4: return CompressioneTiff::CcittG4;
    case FormatoFile::Jtif: return CompressioneTiff::Jpeg;
    default: return std::nullopt;
    }
}

// Written under a temporary name beside its own and renamed, so no half-written image ever stands under its
// name. Page images are drawn again when lost, so unlike data files they are not flushed to the disk one by one.
class FileImmagine {
public:
    explicit FileImmagine(const QString& percorso) : m_percorso(percorso) {}

    // The temporary file made, also on another thread while the image is coded; else by Scrivi.
    void Apri() { m_file.emplace(m_percorso, true); }

    // Opens the temporary file only if Apri has not run yet. m_file has no lock, so an Apri
    // running on another thread must be over before this is called. When writing the bytes fails,
    // the confirmation is not attempted and the result is false.
    bool Scrivi(const QByteArray& contenuto)
    {
        if (!m_file)
            Apri();
        return m_file->Scrivi(contenuto) && m_file->Conferma(false);
    }

private:
    QString m_percorso;
    std::optional<Percorsi::FileSostituto> m_file;
};

// Black is a grey below 128, so 127 is black and 128 is white, in both the direct and the general
// path.
bool nero(const QImage& immagine, int x, int y)
{
    if (immagine.format() == QImage::Format_Grayscale8)
        return immagine.constScanLine(y)[x] < 128;
    return qGray(immagine.pixel(x, y)) < 128;
}

// scanLine and setPixel both detach a shared QImage before writing, so other copies of the picture
// keep their pixels. Combina relies on this when source and destination are the same control.
void metti(QImage& immagine, int x, int y, bool comeNero)
{
    if (immagine.format() == QImage::Format_Grayscale8)
        immagine.scanLine(y)[x] = comeNero ? 0 : 255;
    else
        immagine.setPixel(x, y, comeNero ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

} // namespace

ControlloImmagine::ControlloImmagine() : m_font(QStringLiteral("Arial"), 10) {}

// Defined here because BandeG3 and QPainter are only forward declared in the header, and
// unique_ptr needs the complete types to delete them. Both work on m_superficie, so they go before
// it does.
ControlloImmagine::~ControlloImmagine()
{
    annullaAnticipo();
    chiudiPittore();
}

void ControlloImmagine::richiediBitmap(const char* operazione) const
{
    if (m_superficie.isNull())
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("%1: nessuna immagine caricata").arg(QLatin1String(operazione)));
}

// The packed surface is replaced by a new image, so the coding that reads it must end first. No
// painter can be open on a packed bitmap, since pittore() converts before opening one; that is why
// this method need not close it.
void ControlloImmagine::inGrigi()
{
    annullaAnticipo();
    if (impaccata())
        m_superficie = ImmagineUnBit::Grigi(m_superficie);
}

// Unlike inGrigi this leaves the bitmap packed: the conversion goes into a separate image. When
// nothing needs converting, the QImage returned shares the pixels of m_superficie.
QImage ControlloImmagine::grigi() const
{
    return impaccata() ? ImmagineUnBit::Grigi(m_superficie) : m_superficie;
}

// The same packed bitmap for the same picture, so that a page background printed again is stored once and copied
// in packed again for every page.
QImage ControlloImmagine::impacchettata() const
{
    // Qt gives copies of a QImage the same cacheKey and changes it when the pixels are modified,
    // so an equal key means that m_bitmap still matches.
    if (m_chiaveBitmap != m_superficie.cacheKey()) {
        m_bitmap = ImmagineUnBit::Impacchetta(m_superficie);
        m_chiaveBitmap = m_superficie.cacheKey();
    }
    return m_bitmap;
}

// Const, with m_pittore mutable, so that reading operations can call it too. It has to run before
// the QImage is copied: Qt makes a full copy, not a shared one, of an image that is being painted
// on.
void ControlloImmagine::chiudiPittore() const
{
    if (m_pittore) {
        m_pittore->end();
        m_pittore.reset();
    }
}

// At 1 bit the smoothing is switched off in the font itself, since smoothed edges would put greys
// on a black and white bitmap. The result depends on m_bits as well as m_font.
QFont ControlloImmagine::fontDiDisegno() const
{
    QFont font = m_font;
    if (m_bits == 1)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The painter keeps a pointer to m_superficie and stays open for the following runs. The
// conversion to grey therefore comes before it is created, as replacing the image under an open
// painter is not allowed. Font and colour are read here once; setFont and setColoreTesto pass
// later changes on to the open painter.
QPainter& ControlloImmagine::pittore()
{
    if (!m_pittore) {
        annullaAnticipo();
        inGrigi();
        m_pittore = std::make_unique<QPainter>(&m_superficie);
        m_pittore->setFont(fontDiDisegno());
        m_pittore->setPen(m_coloreTesto);
        m_pittore->setRenderHint(QPainter::TextAntialiasing, m_bits != 1);
    }
    return *m_pittore;
}

// Takes the image by value, so a caller can move in a new picture or m_superficie itself without
// copying pixels. m_bits is not touched: a caller that changes the depth sets it itself. The text
// cache gets its font again at the next run, as the drawing font depends on the depth.
void ControlloImmagine::setSuperficie(QImage superficie)
{
    annullaAnticipo();
    chiudiPittore();
    UnitaPagina::PreparaSuperficie(superficie);
    m_superficie = std::move(superficie);
    m_fontCacheValido = false;
}

// Drawing with arbitrary content may leave greys on a 1-bit bitmap.
void ControlloImmagine::dopoDisegnoLibero()
{
    chiudiPittore();
    if (m_bits == 1)
        Retinatura::Normalizza(m_superficie);
}

void ControlloImmagine::Carica(const QString& percorso)
{
    // Loaded into a local first, so when loading raises an error the present bitmap, depth and
    // resolution are still in place.
    ImmagineCaricata caricata = LettoreImmagine::Carica(percorso);
    setSuperficie(std::move(caricata.superficie));
    m_bits = caricata.bitsPerPixel;
    m_dpiX = caricata.dpiX;
    m_dpiY = caricata.dpiY;
}

// Builds the whole file in memory, then writes it in one go, so an error while coding is raised
// before anything goes to Scrivi. The depth asked for affects only the file; m_bits and the bitmap
// stay as they are.
void ControlloImmagine::Salva(const QString& percorso, FormatoFile formato, int bitsPerPixel, int fattoreQualita)
{
    richiediBitmap("Salva");
    chiudiPittore();
    // the coding begun while the bitmap was drawn serves its G3 1-D file
    std::unique_ptr<BandeG3> anticipo = std::move(m_anticipo);
    // The coding has already been moved into the local pointer, so this only clears the request
    // and the count of finished rows. The local one lives until the writer below is done with it.
    annullaAnticipo();
    if (formato != FormatoFile::CcittG31D)
        anticipo.reset();
    int bits = bitsPerPixel == 0 ? m_bits : bitsPerPixel;
    if (!profonditaValida(bits))
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Salva: profondità di colore non valida (%1)").arg(bitsPerPixel));
    const double dpiX = m_dpiX > 0 ? m_dpiX : UnitaPagina::DpiDisegno;
    const double dpiY = m_dpiY > 0 ? m_dpiY : UnitaPagina::DpiDisegno;

    QByteArray contenuto;
    QString errore;
    // Declared before the writer and so destroyed after it: the writer holds a callback that
    // refers to this object.
    FileImmagine file(percorso);
    std::optional<ScrittoreTiff> scrittore;   // a TIFF's bytes are written from where it made them
    if (const auto compressione = compressioneDi(formato)) {
        if (formato == FormatoFile::CcittG31D || formato == FormatoFile::CcittG32D || formato == FormatoFile::CcittG4)
            bits = 1;
        else if (formato == FormatoFile::Jtif)
            bits = bits <= 8 ? 8 : 24;
        // one bit is written from either form, other depths from the Grayscale8 one
        QImage pagina = bits == 1 ? m_superficie : grigi();
        if (formato == FormatoFile::Jtif && bits == 8)
            pagina = pagina.convertToFormat(QImage::Format_Grayscale8);
        scrittore.emplace(&m_spazioTiff);
        scrittore->setIntanto([&file] { file.Apri(); });
        scrittore->setBande(anticipo.get());
        // On failure contenuto stays empty, which is what the check after the branches looks for.
        // On success the bytes are only borrowed, so the writer must stay alive until file.Scrivi
        // has returned.
        if (scrittore->AggiungiPagina(pagina, bits, *compressione, dpiX, dpiY, qualitaJpeg(fattoreQualita)))
            contenuto = scrittore->ContenutoInPrestito();
        errore = scrittore->UltimoErrore();
    } else if (formato == FormatoFile::Bmp) {
        contenuto = ScrittoreBmp::Scrivi(grigi(), bits, dpiX, dpiY);
    } else if (formato == FormatoFile::Jfif || formato == FormatoFile::Png) {
        const QImage superficie = grigi();
        QImage pagina;
        if (formato == FormatoFile::Jfif)
            pagina = superficie.convertToFormat(bits <= 8 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        else if (bits == 1)
            pagina = superficie.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        else if (bits <= 8)
            pagina = Tavolozze::Indicizza(superficie, bits, Tavolozza::Optimized, Dither::None);
        else
            pagina = superficie.convertToFormat(QImage::Format_RGB888);
        // QImage stores dots per metre and an inch is 0.0254 m: 200 dpi gives 7874.02, rounded to
        // 7874.
        pagina.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
        pagina.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
        QBuffer buffer(&contenuto);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter scrittore(&buffer, formato == FormatoFile::Jfif ? "jpeg" : "png");
        if (formato == FormatoFile::Jfif)
            scrittore.setQuality(qualitaJpeg(fattoreQualita));
        if (!scrittore.write(pagina)) {
            contenuto.clear();
            errore = scrittore.errorString();
        }
    } else {
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Salva: formato di file non gestito (%1)").arg(int(formato)));
    }
    if (contenuto.isEmpty())
        GeneraErrore(ErroriImmagine::ErroreIo, Sorgente,
                     QStringLiteral("Impossibile creare l'immagine '%1': %2").arg(percorso, errore));
    if (!file.Scrivi(contenuto))
        GeneraErrore(ErroriImmagine::AccessoNegato, Sorgente,
                     QStringLiteral("Impossibile scrivere il file '%1'").arg(percorso));
}

void ControlloImmagine::CreaBitmap(int larghezza, int altezza, int bitsPerPixel)
{
    annullaAnticipo();
    if (larghezza <= 0 || altezza <= 0 || !profonditaValida(bitsPerPixel))
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("CreaBitmap: dimensioni o profondità non valide (%1 x %2, %3 bit)")
                         .arg(larghezza).arg(altezza).arg(bitsPerPixel));
    const QImage::Format formato = formatoSuperficie(bitsPerPixel);
    chiudiPittore();
    // The memory is reused only when a fill gives the same result as a new bitmap. A shared image
    // would be copied in full by the fill, and text entries that came with a loaded picture would
    // survive it.
    if (m_superficie.width() == larghezza && m_superficie.height() == altezza && m_superficie.format() == formato
        && m_superficie.isDetached() && m_superficie.textKeys().isEmpty()) {
        // page after page of the same size: the same memory, whitened (index 1 of a packed bitmap)
        if (bitsPerPixel == 1)
            m_superficie.fill(1);
        else
            m_superficie.fill(Qt::white);
        // Moves the image out and back without copying it; the call still prepares the surface
        // again and makes the text cache take its font anew.
        setSuperficie(std::move(m_superficie));
    } else {
        QImage nuova = bitsPerPixel == 1 ? ImmagineUnBit::Bianca(larghezza, altezza) : QImage(larghezza, altezza, formato);
        if (nuova.isNull())
            GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                         QStringLiteral("CreaBitmap: memoria insufficiente per %1 x %2").arg(larghezza).arg(altezza));
        if (bitsPerPixel != 1)
            nuova.fill(Qt::white);
        setSuperficie(std::move(nuova));
    }
    m_bits = bitsPerPixel == 32 ? 24 : bitsPerPixel;
    // A resolution already set is kept for the new page; if either value is missing, both take the
    // drawing resolution.
    if (m_dpiX <= 0 || m_dpiY <= 0)
        m_dpiX = m_dpiY = UnitaPagina::DpiDisegno;
}

// The other control's painter is closed first so that the pixels can be shared instead of copied.
// Font, text colour and the drawing switch of this control stay as they are.
void ControlloImmagine::CopiaDa(const ControlloImmagine& altro)
{
    altro.chiudiPittore();
    setSuperficie(altro.m_superficie);
    m_bits = altro.m_bits;
    m_dpiX = altro.m_dpiX;
    m_dpiY = altro.m_dpiY;
}

void ControlloImmagine::Libera()
{
    annullaAnticipo();
    chiudiPittore();
    m_superficie = QImage();
    m_bits = 0;
}

void ControlloImmagine::Riempi(const QColor& colore)
{
    annullaAnticipo();
    richiediBitmap("Riempi");
    chiudiPittore();
    // A packed bitmap can take only index 0 or 1, so the colour is tried on a single grey pixel
    // and reduced by the same routine as a whole page. That way both forms of the bitmap turn a
    // given colour into the same black or white.
    if (impaccata()) {
        // the colour a Grayscale8 page filled with it would take
        QImage pixel(1, 1, QImage::Format_Grayscale8);
        pixel.fill(colore);
        Retinatura::Normalizza(pixel);
        m_superficie.fill(pixel.constScanLine(0)[0] == 0 ? 0u : 1u);
        return;
    }
    m_superficie.fill(colore);
    if (m_bits == 1)
        Retinatura::Normalizza(m_superficie);
}

QRgb ControlloImmagine::Pixel(int x, int y) const
{
    richiediBitmap("Pixel");
    if (!m_superficie.valid(x, y))
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Pixel: punto fuori dall'immagine (%1, %2)").arg(x).arg(y));
    chiudiPittore();
    // Drops the alpha byte, which Qt sets to ff for opaque pixels, so that black comes out as 0.
    return m_superficie.pixel(x, y) & 0x00ffffffu;
}

QImage ControlloImmagine::Immagine() const
{
    chiudiPittore();
    return grigi();
}

// The image returned shares its pixels with this control or with m_bitmap. While a caller holds a
// copy of a packed m_superficie, that bitmap is no longer detached, and the next run of text takes
// the coding ahead back.
QImage ControlloImmagine::ImmagineBitmap() const
{
    chiudiPittore();
    if (m_bits != 1 || m_superficie.format() != QImage::Format_Grayscale8)
        return m_superficie;
    return impacchettata();
}

void ControlloImmagine::setRisoluzione(int dpiX, int dpiY)
{
    if (dpiX <= 0 || dpiY <= 0)
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Risoluzione non valida (%1 x %2)").arg(dpiX).arg(dpiY));
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

// Forgets everything measured or cached for the old font: the ascent, the line height and the text
// cache. They are worked out again when the next text needs them.
void ControlloImmagine::setFont(const QFont& font)
{
    m_font = font;
    if (m_pittore)
        m_pittore->setFont(fontDiDisegno());
    m_ascesa = -1;
    m_altezzaTesto = -1;
    m_fontCacheValido = false;
}

void ControlloImmagine::setColoreTesto(const QColor& colore)
{
    m_coloreTesto = colore;
    if (m_pittore)
        m_pittore->setPen(colore);
}

void ControlloImmagine::setDisegnoPersistente(bool attivo)
{
    m_persistente = attivo;
    if (!attivo)
        chiudiPittore();
}

// Tries the cached black glyphs first, which work directly on either 1-bit form, and falls back to
// the painter. With persistent drawing off it returns 0, the same as success, without drawing.
int ControlloImmagine::DisegnaTesto(float x, float y, const QString& testo)
{
    if (m_superficie.isNull()) {
        m_errore = QStringLiteral("Nessuna immagine caricata");
        return -1;
    }
    if (!m_persistente)
        return 0;
    // y is the top of the text while Qt draws from the baseline, so the ascent is added. It is
    // measured once per font.
    if (m_ascesa < 0)
        m_ascesa = QFontMetricsF(fontDiDisegno(), &m_superficie).ascent();
    const QPointF origine(x, y + m_ascesa);
    if (m_bits == 1 && m_coloreTesto.rgba() == qRgb(0, 0, 0)) {
        if (!m_fontCacheValido) {
            m_cacheTesto.setFont(fontDiDisegno());
            m_fontCacheValido = true;
        }
        // A shared Grayscale8 picture (a page background copied in) would be copied whole for the first run: it
        // is packed instead, and stays so. The bitmap is not shared while the painter is open on it, so the copy
        // lands where the painter draws.
        if (!m_pittore && m_superficie.format() == QImage::Format_Grayscale8 && !m_superficie.isDetached())
            m_superficie = impacchettata();
        // the rows coded ahead stay as they are: a run reaching into them, or a copy of the bitmap handed out
        // (the run would then land in a copy of the rows the coding reads), takes the coding back first
        if (m_anticipo && !m_superficie.isDetached())
            annullaAnticipo();
        // The last argument is the number of rows already handed to the coding, or 0 when there is
        // none. A run the cache refuses with that limit is tried again below, after the coding has
        // been dropped and the limit is gone.
        if (m_cacheTesto.Disegna(m_superficie, origine.x(), origine.y(), testo, m_anticipo ? m_righeFinite : 0))
            return 0;
        if (m_anticipo) {
            annullaAnticipo();
            if (m_cacheTesto.Disegna(m_superficie, origine.x(), origine.y(), testo))
                return 0;
        }
    }
    // Reached for other depths, other colours and runs the cache refuses. Opening the painter ends
    // the coding ahead and leaves a packed bitmap in its Grayscale8 form.
    pittore().drawText(origine, testo);
    return 0;
}

// annullaAnticipo also clears the request, so the flag is set after it. If the bitmap does not
// qualify yet, the request stays and TestoSotto starts the coding once it does.
void ControlloImmagine::AnticipaCodificaG3()
{
    annullaAnticipo();
    m_anticipoChiesto = true;
    // a bitmap packed already has the workers woken now, to be there when the first rows are done
    if (anticipoPossibile()) {
        m_anticipo = std::make_unique<BandeG3>(m_superficie, m_spazioTiff);
        m_anticipo->Sveglia();
    }
}

// The rows are read in place while text goes on being drawn, so the bitmap must be packed, not
// shared and without an open painter.
bool ControlloImmagine::anticipoPossibile() const
{
    return m_anticipoChiesto && impaccata() && m_bits == 1 && !m_pittore && m_superficie.isDetached();
}

void ControlloImmagine::TestoSotto(float y)
{
    if (!anticipoPossibile())
        return;
    if (m_altezzaTesto < 0)
        m_altezzaTesto = QFontMetricsF(fontDiDisegno(), &m_superficie).height();
    // a run's black reaches less than a line's height above its top-left corner; a larger font set meanwhile is
    // caught by the run's own check
    const int righe = int(std::floor(y - 2 * m_altezzaTesto)) - 16;
    // With y at 200 and a line height of 15, rows 0 to 153 are finished: 200 - 30 - 16 = 154. Near
    // the top of the page the result is zero or negative and nothing is handed over. The count
    // only grows, so a smaller y later has no effect.
    if (righe <= m_righeFinite)
        return;
    if (!m_anticipo)
        m_anticipo = std::make_unique<BandeG3>(m_superficie, m_spazioTiff);
    m_righeFinite = righe;
    m_anticipo->Finite(righe);
}

// Also withdraws the request, so later calls to TestoSotto do nothing until AnticipaCodificaG3 is
// called again.
void ControlloImmagine::annullaAnticipo()
{
    m_anticipo.reset();
    m_anticipoChiesto = false;
    m_righeFinite = 0;
}

// Draws whether or not persistent drawing is on, unlike DisegnaTesto. The painter is closed at the
// end, as the bitmap may have to be brought back to black and white.
int ControlloImmagine::DisegnaTestoRuotato(double x, double y, const QString& testo, int gradi)
{
    if (m_superficie.isNull()) {
        m_errore = QStringLiteral("Nessuna immagine caricata");
        return -1;
    }
    QPainter& p = pittore();
    const QFontMetricsF metriche(p.font(), &m_superficie);
    QTransform rotazione;
    // Positive angles turn clockwise in Qt because y runs downwards; the minus sign makes gradi
    // counter-clockwise.
    rotazione.rotate(-gradi);
    const QRectF limiti = rotazione.mapRect(QRectF(0, 0, metriche.horizontalAdvance(testo), metriche.height()));
    p.save();
    // Moves the turned box so that its top-left corner falls on x, y. At 90 degrees a text 100
    // wide and 20 high covers y from -100 to 0, so the origin goes down by 100.
    p.translate(x - limiti.left(), y - limiti.top());
    p.rotate(-gradi);
    p.drawText(QPointF(0, metriche.ascent()), testo);
    p.restore();
    dopoDisegnoLibero();
    return 0;
}

void ControlloImmagine::Ruota(int centesimi, bool adatta, const QColor& riempimento)
{
    annullaAnticipo();
    richiediBitmap("Ruota");
    chiudiPittore();
    inGrigi();
    // Brings any angle into 0 to 35999, since % keeps the sign in C++: -9000 becomes 27000.
    const int angolo = ((centesimi % 36000) + 36000) % 36000;
    if (angolo == 0)
        return;
    const int larghezza = m_superficie.width();
    const int altezza = m_superficie.height();
    QTransform rotazione;
    rotazione.rotate(angolo / 100.0);
    // A quarter turn swaps width and height, so it takes this path only when the size may change;
    // a half turn keeps the size and always qualifies.
    if (angolo % 9000 == 0 && (adatta || angolo == 18000)) {
        // quarter turns move whole pixels
        setSuperficie(m_superficie.transformed(rotazione));
        return;
    }
    const QRectF limiti = rotazione.mapRect(QRectF(0, 0, larghezza, altezza));
    // The small subtraction keeps rounding noise from adding a pixel: a width of 100.0000000001
    // gives 100, not 101.
    const QSize dimensione = adatta ? QSize(int(std::ceil(limiti.width() - 1e-6)), int(std::ceil(limiti.height() - 1e-6)))
                                    : QSize(larghezza, altezza);
    QImage nuova(dimensione, m_superficie.format());
    UnitaPagina::PreparaSuperficie(nuova);
    nuova.fill(riempimento);
    {
        QPainter p(&nuova);
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_bits != 1);
        // Read from the last step to the first: the centre of the picture goes to the origin, is
        // turned there, then is placed at the centre of the new bitmap.
        p.translate(dimensione.width() / 2.0, dimensione.height() / 2.0);
        p.rotate(angolo / 100.0);
        p.translate(-larghezza / 2.0, -altezza / 2.0);
        p.drawImage(0, 0, m_superficie);
    }
    setSuperficie(std::move(nuova));
    dopoDisegnoLibero();
}

void ControlloImmagine::Flip()
{
    annullaAnticipo();
    richiediBitmap("Flip");
    inGrigi();
    // The arguments of mirrored are horizontal, then vertical.
    setSuperficie(m_superficie.mirrored(false, true));
}

void ControlloImmagine::Reverse()
{
    annullaAnticipo();
    richiediBitmap("Reverse");
    inGrigi();
    setSuperficie(m_superficie.mirrored(true, false));
}

void ControlloImmagine::Ritaglia(int x, int y, int larghezza, int altezza)
{
    annullaAnticipo();
    richiediBitmap("Ritaglia");
    // A rectangle partly outside is cut to the bitmap, so the result can be smaller than asked;
    // only one wholly outside, or empty, is an error.
    const QRect area = QRect(x, y, larghezza, altezza).intersected(m_superficie.rect());
    if (area.isEmpty())
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Ritaglia: rettangolo fuori dall'immagine (%1, %2, %3, %4)")
                         .arg(x).arg(y).arg(larghezza).arg(altezza));
    chiudiPittore();
    inGrigi();
    setSuperficie(m_superficie.copy(area));
}

void ControlloImmagine::Ingrandisci(int larghezza, int altezza)
{
    annullaAnticipo();
    richiediBitmap("Ingrandisci");
    if (larghezza <= 0 || altezza <= 0)
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Ingrandisci: dimensioni non valide (%1 x %2)").arg(larghezza).arg(altezza));
    chiudiPittore();
    inGrigi();
    QImage nuova(larghezza, altezza, m_superficie.format());
    UnitaPagina::PreparaSuperficie(nuova);
    nuova.fill(Qt::white);
    {
        QPainter p(&nuova);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, m_superficie);
    }
    setSuperficie(std::move(nuova));
}

void ControlloImmagine::Ridimensiona(int larghezza, int altezza, ModoRidimensiona modo)
{
    annullaAnticipo();
    richiediBitmap("Ridimensiona");
    if (larghezza <= 0 || altezza <= 0)
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("Ridimensiona: dimensioni non valide (%1 x %2)").arg(larghezza).arg(altezza));
    chiudiPittore();
    inGrigi();
    const Qt::TransformationMode trasformazione =
        modo == ModoRidimensiona::Normale ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage nuova = m_superficie.scaled(larghezza, altezza, Qt::IgnoreAspectRatio, trasformazione);
    // Smooth scaling leaves greys, and here anything below 224 becomes black, so that thin lines
    // survive a reduction. A pixel averaged from one black and three white ones is about 191 and
    // turns black, though it is nearer to white.
    if (m_bits == 1 && modo == ModoRidimensiona::FavorisciNero) {
        for (int y = 0; y < nuova.height(); ++y) {
            uchar* riga = nuova.scanLine(y);
            for (int x = 0; x < nuova.width(); ++x)
                riga[x] = riga[x] < 224 ? 0 : 255;
        }
    }
    setSuperficie(std::move(nuova));
    if (m_bits == 1)
        Retinatura::Normalizza(m_superficie);
}

void ControlloImmagine::CambiaColori(int bitsPerPixel, Tavolozza tavolozza, Dither dither)
{
    annullaAnticipo();
    richiediBitmap("CambiaColori");
    if (!profonditaValida(bitsPerPixel))
        GeneraErrore(ErroriImmagine::ArgomentoNonValido, Sorgente,
                     QStringLiteral("CambiaColori: profondità di colore non valida (%1)").arg(bitsPerPixel));
    chiudiPittore();
    switch (bitsPerPixel) {
    case 1: {
        // A picture black and white already is packed; the page background copied in again for every page is
        // neither read nor packed again. Detached all the same, as a reduced picture is.
        bool biancoENero = dither == Dither::None
            && (impaccata()
                || (m_superficie.format() == QImage::Format_Grayscale8 && m_superficie.cacheKey() == m_chiaveBiancoNero));
        if (!biancoENero) {
            // Remembers which picture was found black and white already. Copies share its key, so
            // the same background copied in again skips the scan.
            const qint64 chiave = m_superficie.cacheKey();
            QImage ridotta = Retinatura::UnBit(grigi(), dither, &biancoENero);
            if (!biancoENero) {
                setSuperficie(std::move(ridotta));
                break;
            }
            m_chiaveBiancoNero = chiave;
        }
        QImage copia = impaccata() ? m_superficie : impacchettata();
        // The non-const bits() forces a separate copy of the pixels. Without it the bitmap would
        // go on sharing memory with m_bitmap, and anticipoPossibile would refuse to code it ahead.
        static_cast<void>(copia.bits());
        setSuperficie(std::move(copia));
        break;
    }
    case 4:
    case 8:
        // The colours are reduced to the palette, then stored as RGB32 again, because the drawing
        // code works on that form at every depth above 1.
        setSuperficie(Tavolozze::Indicizza(grigi(), bitsPerPixel, tavolozza, dither)
                          .convertToFormat(QImage::Format_RGB32));
        break;
    case 16:
        // The trip through RGB555 leaves five bits of precision in each channel.
        setSuperficie(grigi().convertToFormat(QImage::Format_RGB555).convertToFormat(QImage::Format_RGB32));
        break;
    default:
        setSuperficie(grigi().convertToFormat(QImage::Format_RGB32));
        break;
    }
    m_bits = bitsPerPixel == 32 ? 24 : bitsPerPixel;
}

void ControlloImmagine::Combina(int dx, int dy, int larghezza, int altezza, const ControlloImmagine& sorgente,
                                int sx, int sy, ModoCombina modo)
{
    annullaAnticipo();
    richiediBitmap("Combina");
    sorgente.richiediBitmap("Combina");
    sorgente.chiudiPittore();
    // A handle of its own on the source pixels. Writing to the destination detaches it from this
    // one, so a control combined with itself still reads the picture as it was before.
    const QImage s = sorgente.grigi();
    if (modo == ModoCombina::Copia) {
        Disegna([&](QPainter& p) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QRect(dx, dy, larghezza, altezza), s, QRect(sx, sy, larghezza, altezza));
        });
        return;
    }
    chiudiPittore();
    inGrigi();
    for (int y = 0; y < altezza; ++y) {
        const int yd = dy + y;
        const int ys = sy + y;
        // Points outside either bitmap are skipped one by one, so the rectangle may overhang any
        // side.
        if (yd < 0 || yd >= m_superficie.height() || ys < 0 || ys >= s.height())
            continue;
        for (int x = 0; x < larghezza; ++x) {
            const int xd = dx + x;
            const int xs = sx + x;
            if (xd < 0 || xd >= m_superficie.width() || xs < 0 || xs >= s.width())
                continue;
            // Exclusive or on black: equal pixels give white, different ones black. At greater
            // depths the colours are judged by nero first, and the result is again pure black or
            // white.
            metti(m_superficie, xd, yd, nero(m_superficie, xd, yd) != nero(s, xs, ys));
        }
    }
}

void ControlloImmagine::DisegnaIn(ControlloImmagine& destinazione, int x, int y, int larghezza, int altezza) const
{
    richiediBitmap("DisegnaIn");
    chiudiPittore();
    const QImage immagine = grigi();
    // The depth of the destination decides: smoothing would put greys on a 1-bit bitmap.
    const bool liscio = destinazione.BitsPerPixel() != 1;
    destinazione.Disegna([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, liscio);
        p.drawImage(QRect(x, y, larghezza, altezza), immagine);
    });
}

// The painter given to disegno works directly on m_superficie, so the callback must not call
// operations of this control that replace the bitmap or open another painter. The inner block ends
// the painter before the pixels are normalized.
void ControlloImmagine::Disegna(const std::function<void(QPainter&)>& disegno)
{
    annullaAnticipo();
    richiediBitmap("Disegna");
    chiudiPittore();
    inGrigi();
    {
        QPainter p(&m_superficie);
        p.setRenderHint(QPainter::TextAntialiasing, m_bits != 1);
        p.setRenderHint(QPainter::Antialiasing, false);
        disegno(p);
    }
    if (m_bits == 1)
        Retinatura::Normalizza(m_superficie);
}
