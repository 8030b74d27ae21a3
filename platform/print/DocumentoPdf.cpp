#include "platform/print/DocumentoPdf.h"

#include "common/ErrorReport.h"
#include "platform/ccitt/CodificaFax.h"
#include "platform/print/FontPdf.h"
#include "platform/print/RisorsePdf.h"

#include <QDateTime>
#include <QMap>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

namespace {

constexpr double PuntiA4Larghezza = 595.276;
constexpr double PuntiA4Altezza = 841.89;

// Whole numbers and numbers as PDF writes them (at most three decimals, no trailing zeros), at p: the end of what
// was written is returned.
char* ScriviIntero(char* p, long long valore)
{
    const bool negativo = valore < 0;
    unsigned long long resto = negativo ? 0ull - static_cast<unsigned long long>(valore)
                                        : static_cast<unsigned long long>(valore);
    if (negativo)
        *p++ = '-';
    // the digits from the last, in place
    int cifre = 1;
    for (unsigned long long resti = resto; resti >= 10; resti /= 10)
        ++cifre;
    char* fine = p + cifre;
    do {
        *--fine = char('0' + resto % 10);
        resto /= 10;
    } while (resto);
    return p + cifre;
}

char* ScriviNumero(char* p, double valore)
{
    long long millesimi = std::llround(valore * 1000.0);
    if (millesimi < 0) {
        *p++ = '-';
        millesimi = -millesimi;
    }
    p = ScriviIntero(p, millesimi / 1000);
    const int resto = int(millesimi % 1000);
    if (resto == 0)
        return p;
    *p++ = '.';
    *p++ = char('0' + resto / 100);
    if (resto % 100 == 0)
        return p;
    *p++ = char('0' + resto / 10 % 10);
    if (resto % 10 != 0)
        *p++ = char('0' + resto % 10);
    return p;
}

// Room for the longest number written.
constexpr int CifreNumero = 32;

void Numero(QByteArray& uscita, double valore)
{
    char cifre[CifreNumero];
    uscita.append(cifre, ScriviNumero(cifre, valore) - cifre);
}

char* Scrivi(char* p, std::string_view testo) { return std::copy(testo.begin(), testo.end(), p); }

// Page contents are deflated for speed, images and fonts (written once) for size.
QByteArray Comprimi(const char* dati, qsizetype quanti, int livello = 6)
{
    return qCompress(reinterpret_cast<const uchar*>(dati), quanti, livello).mid(4);   // without Qt's length prefix
}

// A text string of the document information: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray TestoInfo(const QString& testo)
{
    QByteArray esadecimale = "<FEFF";
    for (const QChar c : testo)
        esadecimale += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    return esadecimale + '>';
}

// Six capital letters that set a reduced font's name apart (the subset tag).
QByteArray Etichetta(int indice)
{
    QByteArray etichetta(6, 'A');
    for (int i = 5; i >= 0 && indice > 0; --i, indice /= 26)
        etichetta[i] = char('A' + indice % 26);
    return etichetta;
}

qint16 Int16(const QByteArray& tabella, int posizione)
{
    if (posizione + 2 > tabella.size())
        return 0;
    return qint16(uint8_t(tabella[posizione]) << 8 | uint8_t(tabella[posizione + 1]));
}

} // namespace

struct DocumentoPdf::FontIncorporato {
    std::shared_ptr<const RisorsePdf::Faccia> faccia;
    QRawFont raw;                        // at its units per em: metrics in font units
    int indice = 0;                      // resource name /F<indice>
    int oggetto = 0;                     // the Type0 font
    double unitaPerEm = 1000;
    bool valido = false;
    double ascesa = 0;
    double interlinea = 0;               // ascent, descent and leading
    double spessoreLinea = 0;
    double sottolineatura = 0;
    bool grassettoFinto = false;         // the face has no bold of its own: the outline is stroked too
    bool corsivoFinto = false;           // nor an italic: the text is slanted
    std::vector<uint8_t> usati;          // by glyph id
    std::vector<float> avanzamenti;      // by glyph id, font units; negative until known
    QMap<quint32, QString> testo;        // the text of each glyph used
    quint32 glifiLatini[256] = {};       // the glyph of each character below 256
    QHash<char32_t, quint32> glifiAltri; // and of the others met

    void Prepara()
    {
        valido = raw.isValid();
        if (!valido)
            return;
        ascesa = raw.ascent();
        interlinea = raw.ascent() + raw.descent() + raw.leading();
        spessoreLinea = raw.lineThickness();
        sottolineatura = raw.underlinePosition();
        QChar latini[256];
        for (int c = 0; c < 256; ++c)
            latini[c] = QChar(char16_t(c));
        int quanti = 256;
        raw.glyphIndexesForChars(latini, 256, glifiLatini, &quanti);
    }

    // The glyph of the code point at testo (one or two UTF-16 units).
    quint32 Glifo(const QChar* testo, int lunghezza)
    {
        const char32_t codice = lunghezza == 2 ? QChar::surrogateToUcs4(testo[0], testo[1]) : testo[0].unicode();
        if (codice < 256)
            return glifiLatini[codice];
        const auto trovato = glifiAltri.constFind(codice);
        if (trovato != glifiAltri.cend())
            return *trovato;
        quint32 glifo = 0;
        int uno = 1;
        raw.glyphIndexesForChars(testo, lunghezza, &glifo, &uno);
        glifiAltri.insert(codice, glifo);
        return glifo;
    }

    float Avanzamento(quint32 glifo)
    {
        if (glifo >= avanzamenti.size())
            avanzamenti.resize(glifo + 1, -1.0f);
        if (avanzamenti[glifo] < 0) {
            QPointF avanzamento;
            raw.advancesForGlyphIndexes(&glifo, &avanzamento, 1, QRawFont::UseDesignMetrics);
            avanzamenti[glifo] = float(avanzamento.x());
        }
        return avanzamenti[glifo];
    }

    bool Usato(quint32 glifo) const { return glifo < usati.size() && usati[glifo]; }
    void Usa(quint32 glifo, const QString& carattere)
    {
        if (glifo >= usati.size())
            usati.resize(glifo + 1, 0);
        usati[glifo] = 1;
        testo.insert(glifo, carattere);
    }
};

namespace {

// Two Format_Mono images of the same pixels and colours (QImage's == reads them a pixel at a time).
bool StessiBit(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    const int interi = a.width() / 8;
    const int resto = a.width() % 8;
    const auto maschera = static_cast<uchar>(0xff << (8 - resto));
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        if (std::memcmp(ra, rb, size_t(interi)) != 0 || (resto && ((ra[interi] ^ rb[interi]) & maschera)))
            return false;
    }
    return true;
}

// One thread deflates the pages of every document: a page takes a few times as long to draw as to deflate, and the
// memory each thread of a pool would keep for deflating stays one thread's. Its queue asks the allocator for no
// block of a page's size (a thread pool's does, at every page), as such a request makes the allocator fold all the
// small blocks the drawing thread freed, which that thread then allocates again the slow way. Another such thread
// codes the bilevel images, so that no page starts a thread of its own.
class Deflatore {
public:
    static Deflatore& Istanza()
    {
        static Deflatore deflatore;
        return deflatore;
    }
    static Deflatore& Immagini()
    {
        static Deflatore immagini;
        return immagini;
    }

    void Accoda(std::function<void()> lavoro)
    {
        {
            const std::lock_guard<std::mutex> chiave(m_chiave);
            m_coda.push_back(std::move(lavoro));
        }
        m_pronto.notify_one();
    }

    ~Deflatore()
    {
        {
            const std::lock_guard<std::mutex> chiave(m_chiave);
            m_fine = true;
        }
        m_pronto.notify_one();
        m_filo.join();
    }

private:
    Deflatore() : m_filo([this] { Esegui(); }) {}

    void Esegui()
    {
        std::unique_lock<std::mutex> chiave(m_chiave);
        for (;;) {
            m_pronto.wait(chiave, [this] { return m_fine || !m_coda.empty(); });
            if (m_coda.empty())
                return;
            std::function<void()> lavoro = std::move(m_coda.front());
            m_coda.pop_front();
            chiave.unlock();
            lavoro();
            chiave.lock();
        }
    }

    std::mutex m_chiave;
    std::condition_variable m_pronto;
    std::deque<std::function<void()>> m_coda;
    bool m_fine = false;
    std::thread m_filo;   // last: it starts once the rest is made
};

} // namespace

// The deflating of a page's contents: on the deflating thread, or on the writing one when that has not begun it by
// the time it is needed (it may be busy with another document's pages). The contents stay, for the writing thread to
// draw the page after next into the same room.
struct DocumentoPdf::Deflazione {
    QByteArray dati;
    std::atomic_flag iniziata;
    std::promise<QByteArray> risultato;

    // True for the one thread that is to do it.
    bool Inizia() { return !iniziata.test_and_set(); }
    void Esegui() { risultato.set_value(Comprimi(dati.constData(), dati.size(), 1)); }
};

namespace {

// What a document holds before handing it to its output, so that the room reserved is never outgrown.
constexpr qsizetype PartePerUscita = 512 * 1024;

} // namespace

DocumentoPdf::DocumentoPdf(const QString& titolo, Uscita uscita)
    : m_uscita(std::move(uscita))
    , m_titolo(titolo)
{
    m_file.reserve(2 * PartePerUscita);
    m_file += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    m_posizioni.push_back(0);
    m_catalogo = NuovoOggetto();
    m_alberoPagine = NuovoOggetto();
    m_risorse = NuovoOggetto();
    m_info = NuovoOggetto();
}

DocumentoPdf::~DocumentoPdf() = default;

int DocumentoPdf::NuovoOggetto()
{
    m_posizioni.push_back(-1);
    return int(m_posizioni.size()) - 1;
}

void DocumentoPdf::IniziaOggetto(int numero)
{
    m_posizioni[size_t(numero)] = Posizione();
    m_file += QByteArray::number(numero) + " 0 obj\n";
}

void DocumentoPdf::ScriviStream(int numero, const QByteArray& dizionario, const QByteArray& dati)
{
    IniziaOggetto(numero);
    m_file += "<<" + dizionario + " /Length " + QByteArray::number(dati.size()) + ">>\nstream\n";
    m_file += dati;
    m_file += "\nendstream\nendobj\n";
}

void DocumentoPdf::NuovaPagina(const QSizeF& punti)
{
    ChiudiPagina();
    m_paginaAperta = true;
    m_dimensione = punti;
    m_contenuto.resize(0);   // keeps its room for the next page
    m_coloreCorrente = qRgb(0, 0, 0);
    m_fontPagina = 0;
}

void DocumentoPdf::RichiediPagina()
{
    if (!m_paginaAperta)
        NuovaPagina(QSizeF(PuntiA4Larghezza, PuntiA4Altezza));
}

void DocumentoPdf::ChiudiPagina()
{
    if (!m_paginaAperta)
        return;
    m_paginaAperta = false;
    const int contenuto = NuovoOggetto();
    const int pagina = NuovoOggetto();
    m_pagine << pagina;
    ScriviPaginaChiusa();
    for (const ImmagineDellaPagina& immagine : m_immaginiPagina)
        ScriviStream(immagine.numero, immagine.dizionario, immagine.dati);
    m_immaginiPagina.clear();
    const qsizetype capienza = m_contenuto.size();
    auto deflazione = std::make_shared<Deflazione>();
    deflazione->dati = std::move(m_contenuto);
    std::future<QByteArray> dati = deflazione->risultato.get_future();
    Deflatore::Istanza().Accoda([deflazione] {
        if (deflazione->Inizia())
            deflazione->Esegui();
    });
    m_paginaChiusa = PaginaChiusa{contenuto, pagina, m_pagine.size() - 1, m_dimensione, std::move(deflazione),
                                  std::move(dati)};
    // the room of the page written just now, if any (the next page empties it)
    m_contenuto = std::move(m_riserva);
    m_contenuto.reserve(capienza);
}

void DocumentoPdf::ScriviPaginaChiusa()
{
    if (!m_paginaChiusa)
        return;
    PaginaChiusa& chiusa = *m_paginaChiusa;
    if (chiusa.deflazione->Inizia())
        chiusa.deflazione->Esegui();
    ScriviStream(chiusa.contenuto, " /Filter /FlateDecode", chiusa.dati.get());
    m_riserva = std::move(chiusa.deflazione->dati);
    IniziaOggetto(chiusa.pagina);
    m_file += "<</Type /Page /Parent " + QByteArray::number(m_alberoPagine) + " 0 R /MediaBox [0 0 ";
    Numero(m_file, chiusa.dimensione.width());
    m_file += ' ';
    Numero(m_file, chiusa.dimensione.height());
    m_file += "] /Resources " + QByteArray::number(m_risorse) + " 0 R /Contents " + QByteArray::number(chiusa.contenuto)
        + " 0 R>>\nendobj\n";
    // the images of the pages before this one are done by now
    const qsizetype indice = chiusa.indice;
    m_paginaChiusa.reset();
    ScriviCodificate(indice);
    if (m_file.size() >= PartePerUscita)
        Consegna();
}

void DocumentoPdf::Consegna()
{
    if (!m_uscita || m_file.isEmpty())
        return;
    m_consegnato = m_consegnato && m_uscita(m_file);
    m_scritti += m_file.size();
    m_file.resize(0);   // keeps its room
}

void DocumentoPdf::ScriviCodificate(qsizetype finoAllaPagina)
{
    while (!m_inCodifica.empty() && m_inCodifica.front().pagina < finoAllaPagina) {
        ImmagineInCodifica& prima = m_inCodifica.front();
        ScriviStream(prima.numero, prima.dizionario, prima.dati.get());
        m_inCodifica.pop_front();
    }
}

void DocumentoPdf::Immagine(const QRectF& destinazione, const QImage& immagine)
{
    if (immagine.isNull() || destinazione.isEmpty())
        return;
    RichiediPagina();
    const int oggetto = OggettoImmagine(immagine);
    QByteArray& c = m_contenuto;
    c += "q ";
    Numero(c, destinazione.width());
    c += " 0 0 ";
    Numero(c, destinazione.height());
    c += ' ';
    Numero(c, destinazione.left());
    c += ' ';
    Numero(c, m_dimensione.height() - destinazione.bottom());
    c += " cm /Im" + QByteArray::number(oggetto) + " Do Q\n";
}

int DocumentoPdf::OggettoImmagine(const QImage& immagine)
{
    if (const auto trovata = m_immagini.constFind(immagine.cacheKey()); trovata != m_immagini.cend())
        return *trovata;
    const int numero = NuovoOggetto();
    const int larghezza = immagine.width();
    const int altezza = immagine.height();
    const QByteArray misure = " /Width " + QByteArray::number(larghezza) + " /Height " + QByteArray::number(altezza);
    const QByteArray tipo = " /Type /XObject /Subtype /Image" + misure;

    const QRgb primo = immagine.colorCount() == 2 ? immagine.color(0) & 0xffffffu : 1;
    const QRgb secondo = immagine.colorCount() == 2 ? immagine.color(1) & 0xffffffu : 1;
    const bool bianconero = immagine.depth() == 1 && ((primo == 0 && secondo == 0xffffffu)
                                                      || (primo == 0xffffffu && secondo == 0));
    if (bianconero) {
        // coded on the images' thread while the next page is drawn, once for all jobs that draw it
        const std::shared_future<QByteArray> dati = RisorsePdf::Codifica(immagine, [&] {
            const QImage mono = immagine.format() == QImage::Format_Mono ? immagine
                                                                          : immagine.convertToFormat(QImage::Format_Mono);
            auto promessa = std::make_shared<std::promise<QByteArray>>();
            std::shared_future<QByteArray> dati = promessa->get_future().share();
            Deflatore::Immagini().Accoda([promessa, mono, larghezza, altezza] {
                try {
                    // a page background copied again for every page is coded once: the same bits, the same code
                    thread_local QImage ultima;
                    thread_local QByteArray ultimaCodificata;
                    if (StessiBit(mono, ultima)) {
                        promessa->set_value(ultimaCodificata);
                        return;
                    }
                    // the coding takes 1 for black
                    const bool inverti = mono.color(0) == qRgb(0, 0, 0);
                    const int byteRiga = (larghezza + 7) / 8;
                    std::vector<uint8_t> righe(size_t(byteRiga) * size_t(altezza) + 8);
                    for (int y = 0; y < altezza; ++y) {
                        const uchar* sorgente = mono.constScanLine(y);
                        uint8_t* riga = righe.data() + size_t(y) * size_t(byteRiga);
                        if (inverti)
                            std::transform(sorgente, sorgente + byteRiga, riga, [](uchar b) { return uint8_t(~b); });
                        else
                            std::copy(sorgente, sorgente + byteRiga, riga);
                    }
                    std::vector<uint8_t> codificata;
                    const size_t quanti = CodificaFax::G4(righe, larghezza, altezza, byteRiga, codificata);
                    ultimaCodificata = QByteArray(reinterpret_cast<const char*>(codificata.data()), qsizetype(quanti));
                    ultima = mono;
                    promessa->set_value(ultimaCodificata);
                } catch (...) {
                    promessa->set_exception(std::current_exception());
                }
            });
            return dati;
        });
        m_inCodifica.push_back(
            {numero, m_pagine.size(),
             tipo + " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms <</K -1 /Columns "
                 + QByteArray::number(larghezza) + " /Rows " + QByteArray::number(altezza) + ">>",
             dati});
    } else {
        const bool grigio = immagine.isGrayscale();
        QImage campioni;
        if (grigio) {
            campioni = immagine.convertToFormat(QImage::Format_Grayscale8);
        } else if (immagine.hasAlphaChannel()) {
            // transparency is laid over a white sheet
            campioni = QImage(larghezza, altezza, QImage::Format_RGB888);
            campioni.fill(Qt::white);
            QPainter pittore(&campioni);
            pittore.drawImage(0, 0, immagine);
        } else {
            campioni = immagine.convertToFormat(QImage::Format_RGB888);
        }
        const qsizetype byteRiga = qsizetype(larghezza) * (grigio ? 1 : 3);
        QByteArray righe(byteRiga * altezza, Qt::Uninitialized);
        for (int y = 0; y < altezza; ++y)
            std::copy_n(campioni.constScanLine(y), byteRiga, righe.data() + y * byteRiga);
        m_immaginiPagina.push_back({numero,
                                    tipo + (grigio ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB")
                                        + " /BitsPerComponent 8 /Filter /FlateDecode",
                                    Comprimi(righe.constData(), righe.size())});
    }
    m_immagini.insert(immagine.cacheKey(), numero);
    m_oggettiImmagini << numero;
    return numero;
}

DocumentoPdf::FontIncorporato& DocumentoPdf::Font(const QFont& font)
{
    if (m_ultimo && font == m_ultimoFont) {
        m_ultimoFont = font;   // the same font drawn again (line spacing after a text) is found by its data alone
        return *m_ultimo;
    }
    m_ultimoFont = font;
    m_ultimo = &FontPerChiave(font);
    return *m_ultimo;
}

DocumentoPdf::FontIncorporato& DocumentoPdf::FontPerChiave(const QFont& font)
{
    const QString chiave =
        font.family() + QLatin1Char('|') + QString::number(font.weight()) + QLatin1Char('|') + QString::number(font.italic());
    if (const auto trovato = m_fontPerChiave.constFind(chiave); trovato != m_fontPerChiave.cend())
        return **trovato;

    std::shared_ptr<const RisorsePdf::Faccia> faccia = RisorsePdf::FacciaDi(font);
    if (!faccia->trueType) {
        // only TrueType outlines are embedded: another face stands in
        QFont sostituto(QStringLiteral("DejaVu Sans"));
        sostituto.setWeight(font.weight());
        sostituto.setItalic(font.italic());
        ErrorReport::Segnala(QStringLiteral("DocumentoPdf"), QStringLiteral("FontPerChiave"),
                             QStringLiteral("Il carattere '%1' non ha contorni TrueType: sostituito da '%2'")
                                 .arg(font.family(), sostituto.family()));
        faccia = RisorsePdf::FacciaDi(sostituto);
    }
    const QRawFont& raw = faccia->raw;
    auto nuovo = std::make_shared<FontIncorporato>();
    nuovo->faccia = faccia;
    nuovo->raw = raw;
    nuovo->unitaPerEm = faccia->unitaPerEm;
    nuovo->indice = int(m_font.size()) + 1;
    nuovo->oggetto = NuovoOggetto();
    nuovo->grassettoFinto = font.weight() >= QFont::DemiBold && raw.weight() < QFont::DemiBold;
    nuovo->corsivoFinto = font.italic() && raw.style() == QFont::StyleNormal;
    nuovo->Prepara();
    m_font << nuovo;
    m_fontPerChiave.insert(chiave, nuovo);
    return *nuovo;
}

namespace {

double PuntiDelFont(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12.0;
}

} // namespace

double DocumentoPdf::Ascesa(const QFont& font)
{
    FontIncorporato& f = Font(font);
    return f.valido ? f.ascesa * PuntiDelFont(font) / f.unitaPerEm : 0.0;
}

double DocumentoPdf::Interlinea(const QFont& font)
{
    FontIncorporato& f = Font(font);
    if (!f.valido)
        return PuntiDelFont(font) * 1.2;
    return f.interlinea * PuntiDelFont(font) / f.unitaPerEm;
}

void DocumentoPdf::Colore(const QColor& colore)
{
    const QRgb rgb = colore.rgb() & 0xffffffu;
    if (rgb == m_coloreCorrente)
        return;
    m_coloreCorrente = rgb;
    QByteArray componenti;
    for (const int c : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        Numero(componenti, c / 255.0);
        componenti += ' ';
    }
    m_contenuto += componenti + "rg " + componenti + "RG\n";
}

void DocumentoPdf::Testo(const QPointF& altoSinistra, QStringView testo, const QFont& font, const QColor& colore)
{
    RichiediPagina();
    FontIncorporato& f = Font(font);
    if (testo.isEmpty() || !f.valido)
        return;
    const double punti = PuntiDelFont(font);
    const double scala = punti / f.unitaPerEm;
    const double x = altoSinistra.x();
    const double linea = altoSinistra.y() + f.ascesa * scala;   // baseline, from the top
    Colore(colore);

    // room for the operators and for each glyph id, two bytes escaped at most
    QByteArray& c = m_contenuto;
    const qsizetype prima = c.size();
    c.resize(prima + 4 * CifreNumero + 64 + 4 * testo.size());
    char* p = c.data() + prima;
    p = Scrivi(p, "BT ");
    // the font and its size hold from text to text within the page
    if (f.indice != m_fontPagina || punti != m_puntiPagina) {
        m_fontPagina = f.indice;
        m_puntiPagina = punti;
        p = Scrivi(p, "/F");
        p = ScriviIntero(p, f.indice);
        *p++ = ' ';
        p = ScriviNumero(p, punti);
        p = Scrivi(p, " Tf ");
    }
    p = Scrivi(p, f.corsivoFinto ? "1 0 0.2 1 " : "1 0 0 1 ");
    p = ScriviNumero(p, x);
    *p++ = ' ';
    p = ScriviNumero(p, m_dimensione.height() - linea);
    p = Scrivi(p, " Tm ");
    if (f.grassettoFinto) {
        p = Scrivi(p, "2 Tr ");
        p = ScriviNumero(p, punti / 30.0);
        p = Scrivi(p, " w ");
    }

    // the glyph ids, two bytes each, as a literal string; a tab stands as a blank, other control characters draw
    // nothing, a surrogate pair is one code point
    *p++ = '(';
    const auto byte = [&p](uint8_t b) {
        if (b == '(' || b == ')' || b == '\\') {
            *p++ = '\\';
            *p++ = char(b);
        } else if (b == '\r') {
            *p++ = '\\';
            *p++ = 'r';
        } else if (b == '\n') {
            *p++ = '\\';
            *p++ = 'n';
        } else {
            *p++ = char(b);
        }
    };
    double larghezza = 0;
    const QChar* caratteri = testo.constData();
    const qsizetype quanti = testo.size();
    for (qsizetype i = 0; i < quanti; ++i) {
        char16_t codice = caratteri[i].unicode();
        if (codice == '\t')
            codice = ' ';
        if (codice < 0x20 || codice == 0x7f)
            continue;
        const int lunghezza = QChar::isHighSurrogate(codice) && i + 1 < quanti && caratteri[i + 1].isLowSurrogate() ? 2 : 1;
        const QChar carattere(codice);
        const quint32 glifo = (codice < 256 ? f.glifiLatini[codice] : f.Glifo(caratteri + i, lunghezza)) & 0xffff;
        byte(uint8_t(glifo >> 8));
        byte(uint8_t(glifo));
        if (!f.Usato(glifo))
            f.Usa(glifo, lunghezza == 2 ? testo.mid(i, 2).toString() : QString(carattere));
        larghezza += f.Avanzamento(glifo);
        i += lunghezza - 1;
    }
    *p++ = ')';
    p = Scrivi(p, f.grassettoFinto ? " Tj 0 Tr ET\n" : " Tj ET\n");
    c.resize(p - c.data());

    const auto linee = [&](double sottoLaLinea, double spessore) {
        Numero(c, x);
        c += ' ';
        Numero(c, m_dimensione.height() - linea - sottoLaLinea - spessore / 2);
        c += ' ';
        Numero(c, larghezza * scala);
        c += ' ';
        Numero(c, spessore);
        c += " re f\n";
    };
    const double spessore = std::max(f.spessoreLinea * scala, 0.5);
    if (font.underline())
        linee(f.sottolineatura * scala, spessore);
    if (font.strikeOut())
        linee(-f.ascesa * scala / 3, spessore);
}

void DocumentoPdf::ScriviFont(FontIncorporato& f)
{
    QList<quint32> glifi = {0};
    for (quint32 g = 1; g < f.usati.size(); ++g)
        if (f.usati[g])
            glifi << g;
    const double unita = 1000.0 / f.unitaPerEm;
    QByteArray postScript = FontPdf::NomePostScript(f.raw);
    if (postScript.isEmpty())
        postScript = "Carattere" + QByteArray::number(f.indice);
    const QByteArray nome = Etichetta(f.indice) + '+' + postScript;

    int fileFont = 0;
    const RisorsePdf::FileFont ridotto = RisorsePdf::FileRidotto(*f.faccia, glifi, [&] {
        const QByteArray file = FontPdf::SottoinsiemeTrueType(f.raw, glifi);
        return RisorsePdf::FileFont{file.size(), file.isEmpty() ? QByteArray() : Comprimi(file.constData(), file.size())};
    });
    if (ridotto.lunghezza == 0) {
        ErrorReport::Segnala(QStringLiteral("DocumentoPdf"), QStringLiteral("ScriviFont"),
                             QStringLiteral("Carattere '%1' non incorporabile").arg(f.raw.familyName()));
    } else {
        fileFont = NuovoOggetto();
        ScriviStream(fileFont, " /Length1 " + QByteArray::number(ridotto.lunghezza) + " /Filter /FlateDecode",
                     ridotto.deflato);
    }
    const int mappa = NuovoOggetto();
    const QByteArray cmap = FontPdf::ToUnicode(f.testo);
    ScriviStream(mappa, " /Filter /FlateDecode", Comprimi(cmap.constData(), cmap.size()));

    const QByteArray head = f.raw.fontTable("head");
    const QByteArray post = f.raw.fontTable("post");
    const bool fisso = post.size() >= 16 && (post[12] || post[13] || post[14] || post[15]);
    const bool corsivo = f.corsivoFinto || f.raw.style() != QFont::StyleNormal;
    const int descrittore = NuovoOggetto();
    IniziaOggetto(descrittore);
    m_file += "<</Type /FontDescriptor /FontName /" + nome + " /Flags "
        + QByteArray::number(32 | (fisso ? 1 : 0) | (corsivo ? 64 : 0)) + " /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        Numero(m_file, Int16(head, 36 + 2 * i) * unita);
        m_file += i < 3 ? " " : "]";
    }
    m_file += corsivo ? " /ItalicAngle -12" : " /ItalicAngle 0";
    m_file += " /Ascent ";
    Numero(m_file, f.raw.ascent() * unita);
    m_file += " /Descent ";
    Numero(m_file, -f.raw.descent() * unita);
    m_file += " /CapHeight ";
    Numero(m_file, f.raw.ascent() * unita);
    m_file += " /StemV " + QByteArray(f.raw.weight() >= QFont::DemiBold || f.grassettoFinto ? "120" : "80");
    if (fileFont)
        m_file += " /FontFile2 " + QByteArray::number(fileFont) + " 0 R";
    m_file += ">>\nendobj\n";

    // widths of the glyphs used, in runs of consecutive ids
    QByteArray larghezze;
    for (qsizetype i = 0; i < glifi.size();) {
        qsizetype fine = i + 1;
        while (fine < glifi.size() && glifi[fine] == glifi[fine - 1] + 1)
            ++fine;
        larghezze += QByteArray::number(glifi[i]) + " [";
        for (qsizetype j = i; j < fine; ++j) {
            Numero(larghezze, f.Avanzamento(glifi[j]) * unita);
            larghezze += j + 1 < fine ? " " : "] ";
        }
        i = fine;
    }
    const int cid = NuovoOggetto();
    IniziaOggetto(cid);
    m_file += "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome
        + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor "
        + QByteArray::number(descrittore) + " 0 R /CIDToGIDMap /Identity /W [" + larghezze + "]>>\nendobj\n";

    IniziaOggetto(f.oggetto);
    m_file += "<</Type /Font /Subtype /Type0 /BaseFont /" + nome + " /Encoding /Identity-H /DescendantFonts ["
        + QByteArray::number(cid) + " 0 R] /ToUnicode " + QByteArray::number(mappa) + " 0 R>>\nendobj\n";
}

QByteArray DocumentoPdf::Chiudi()
{
    Concludi();
    return std::move(m_file);
}

bool DocumentoPdf::ChiudiInUscita()
{
    Concludi();
    Consegna();
    return m_consegnato;
}

void DocumentoPdf::Concludi()
{
    RichiediPagina();
    ChiudiPagina();
    ScriviPaginaChiusa();
    ScriviCodificate(m_pagine.size());
    for (const auto& font : m_font)
        ScriviFont(*font);

    IniziaOggetto(m_risorse);
    m_file += "<</ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (const auto& font : m_font)
        m_file += " /F" + QByteArray::number(font->indice) + ' ' + QByteArray::number(font->oggetto) + " 0 R";
    m_file += ">> /XObject <<";
    for (const int immagine : m_oggettiImmagini)
        m_file += " /Im" + QByteArray::number(immagine) + ' ' + QByteArray::number(immagine) + " 0 R";
    m_file += ">>>>\nendobj\n";

    IniziaOggetto(m_alberoPagine);
    m_file += "<</Type /Pages /Kids [";
    for (const int pagina : m_pagine)
        m_file += QByteArray::number(pagina) + " 0 R ";
    m_file += "] /Count " + QByteArray::number(m_pagine.size()) + ">>\nendobj\n";

    IniziaOggetto(m_catalogo);
    m_file += "<</Type /Catalog /Pages " + QByteArray::number(m_alberoPagine) + " 0 R>>\nendobj\n";

    IniziaOggetto(m_info);
    m_file += "<</Title " + TestoInfo(m_titolo) + " /Creator (Velmora) /Producer (Velmora) /CreationDate (D:"
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)>>\nendobj\n";

    const qint64 xref = Posizione();
    m_file += "xref\n0 " + QByteArray::number(m_posizioni.size()) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < m_posizioni.size(); ++i)
        m_file += QByteArray::number(std::max<qint64>(m_posizioni[i], 0)).rightJustified(10, '0') + " 00000 n \n";
    m_file += "trailer\n<</Size " + QByteArray::number(m_posizioni.size()) + " /Root "
        + QByteArray::number(m_catalogo) + " 0 R /Info " + QByteArray::number(m_info) + " 0 R>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
}
