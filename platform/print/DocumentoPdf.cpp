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
#include <cmath>
#include <future>

namespace {

constexpr double PuntiA4Larghezza = 595.276;
constexpr double PuntiA4Altezza = 841.89;

// Whole numbers and numbers as PDF writes them: at most three decimals, no trailing zeros.
void Intero(QByteArray& uscita, long long valore)
{
    char cifre[24];
    char* fine = cifre + sizeof cifre;
    char* c = fine;
    const bool negativo = valore < 0;
    unsigned long long resto = negativo ? 0ull - static_cast<unsigned long long>(valore)
                                        : static_cast<unsigned long long>(valore);
    do {
        *--c = char('0' + resto % 10);
        resto /= 10;
    } while (resto);
    if (negativo)
        *--c = '-';
    uscita.append(c, fine - c);
}

void Numero(QByteArray& uscita, double valore)
{
    long long millesimi = std::llround(valore * 1000.0);
    if (millesimi < 0) {
        uscita += '-';
        millesimi = -millesimi;
    }
    Intero(uscita, millesimi / 1000);
    int resto = int(millesimi % 1000);
    if (resto == 0)
        return;
    char decimali[4] = {'.', char('0' + resto / 100), char('0' + resto / 10 % 10), char('0' + resto % 10)};
    int fine = 4;
    while (decimali[fine - 1] == '0')
        --fine;
    uscita.append(decimali, fine);
}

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

bool Controllo(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

} // namespace

struct DocumentoPdf::FontIncorporato {
    std::shared_ptr<const RisorsePdf::Faccia> faccia;
    QRawFont raw;                        // at its units per em: metrics in font units
    int indice = 0;                      // resource name /F<indice>
    int oggetto = 0;                     // the Type0 font
    double unitaPerEm = 1000;
    bool grassettoFinto = false;         // the face has no bold of its own: the outline is stroked too
    bool corsivoFinto = false;           // nor an italic: the text is slanted
    std::vector<uint8_t> usati;          // by glyph id
    std::vector<float> avanzamenti;      // by glyph id, font units; negative until known
    QMap<quint32, QString> testo;        // the text of each glyph used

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

DocumentoPdf::DocumentoPdf(const QString& titolo)
    : m_titolo(titolo)
{
    m_file.reserve(1 << 20);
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
    m_posizioni[size_t(numero)] = m_file.size();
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
    ScriviStream(contenuto, " /Filter /FlateDecode", Comprimi(m_contenuto.constData(), m_contenuto.size(), 1));
    const int pagina = NuovoOggetto();
    IniziaOggetto(pagina);
    m_file += "<</Type /Page /Parent " + QByteArray::number(m_alberoPagine) + " 0 R /MediaBox [0 0 ";
    Numero(m_file, m_dimensione.width());
    m_file += ' ';
    Numero(m_file, m_dimensione.height());
    m_file += "] /Resources " + QByteArray::number(m_risorse) + " 0 R /Contents " + QByteArray::number(contenuto)
        + " 0 R>>\nendobj\n";
    m_pagine << pagina;
    // the images of the pages before this one are done by now
    ScriviCodificate(m_pagine.size() - 1);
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
        // coded on a thread of its own while the next page is drawn, once for all jobs that draw it
        const std::shared_future<QByteArray> dati = RisorsePdf::Codifica(immagine, [&] {
            const QImage mono = immagine.format() == QImage::Format_Mono ? immagine
                                                                          : immagine.convertToFormat(QImage::Format_Mono);
            return std::async(std::launch::async, [mono, larghezza, altezza] {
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
                       return QByteArray(reinterpret_cast<const char*>(codificata.data()), qsizetype(quanti));
                   }).share();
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
        ScriviStream(numero,
                     tipo + (grigio ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB")
                         + " /BitsPerComponent 8 /Filter /FlateDecode",
                     Comprimi(righe.constData(), righe.size()));
    }
    m_immagini.insert(immagine.cacheKey(), numero);
    m_oggettiImmagini << numero;
    return numero;
}

DocumentoPdf::FontIncorporato& DocumentoPdf::Font(const QFont& font)
{
    if (m_ultimo && font == m_ultimoFont)
        return *m_ultimo;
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
    return f.raw.isValid() ? f.raw.ascent() * PuntiDelFont(font) / f.unitaPerEm : 0.0;
}

double DocumentoPdf::Interlinea(const QFont& font)
{
    FontIncorporato& f = Font(font);
    if (!f.raw.isValid())
        return PuntiDelFont(font) * 1.2;
    return (f.raw.ascent() + f.raw.descent() + f.raw.leading()) * PuntiDelFont(font) / f.unitaPerEm;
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

void DocumentoPdf::Testo(const QPointF& altoSinistra, const QString& daScrivere, const QFont& font,
                         const QColor& colore)
{
    // a tab stands as a blank; other control characters draw nothing
    QString testo = daScrivere;
    if (testo.contains(QLatin1Char('\t')))
        testo.replace(QLatin1Char('\t'), QLatin1Char(' '));
    RichiediPagina();
    FontIncorporato& f = Font(font);
    if (testo.isEmpty() || !f.raw.isValid())
        return;
    const double punti = PuntiDelFont(font);
    const double scala = punti / f.unitaPerEm;

    // glyphs of the characters, one each; text with surrogate pairs is taken a code point at a time
    QList<quint32>& glifi = m_glifi;
    QList<qsizetype>& inizi = m_inizi;
    glifi.resize(testo.size());
    inizi.clear();
    int numero = int(testo.size());
    f.raw.glyphIndexesForChars(testo.constData(), int(testo.size()), glifi.data(), &numero);
    if (numero != testo.size()) {
        glifi.clear();
        for (qsizetype i = 0; i < testo.size(); ++i) {
            const int lunghezza = testo.at(i).isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
            quint32 glifo = 0;
            int uno = 1;
            f.raw.glyphIndexesForChars(testo.constData() + i, lunghezza, &glifo, &uno);
            glifi << glifo;
            inizi << i;
            i += lunghezza - 1;
        }
    }

    // the glyph ids, two bytes each, as a literal string
    QByteArray& stringa = m_stringa;
    stringa.resize(0);
    stringa += '(';
    double larghezza = 0;
    const auto byte = [&stringa](uint8_t b) {
        if (b == '(' || b == ')' || b == '\\')
            stringa += '\\';
        if (b == '\r')
            stringa += "\\r";
        else if (b == '\n')
            stringa += "\\n";
        else
            stringa += char(b);
    };
    for (qsizetype i = 0; i < glifi.size(); ++i) {
        const qsizetype posizione = inizi.isEmpty() ? i : inizi[i];
        const QChar carattere = testo.at(posizione);
        if (Controllo(carattere))
            continue;
        const quint32 glifo = glifi[i] & 0xffff;
        byte(uint8_t(glifo >> 8));
        byte(uint8_t(glifo));
        if (!f.Usato(glifo))
            f.Usa(glifo, testo.mid(posizione, carattere.isHighSurrogate() ? 2 : 1));
        larghezza += f.Avanzamento(glifo);
    }
    stringa += ')';

    Colore(colore);
    const double x = altoSinistra.x();
    const double linea = altoSinistra.y() + f.raw.ascent() * scala;   // baseline, from the top
    QByteArray& c = m_contenuto;
    c.append("BT ");
    // the font and its size hold from text to text within the page
    if (f.indice != m_fontPagina || punti != m_puntiPagina) {
        m_fontPagina = f.indice;
        m_puntiPagina = punti;
        c.append("/F");
        Intero(c, f.indice);
        c.append(' ');
        Numero(c, punti);
        c.append(" Tf ");
    }
    c.append(f.corsivoFinto ? "1 0 0.2 1 " : "1 0 0 1 ");
    Numero(c, x);
    c.append(' ');
    Numero(c, m_dimensione.height() - linea);
    c.append(" Tm ");
    if (f.grassettoFinto) {
        c.append("2 Tr ");
        Numero(c, punti / 30.0);
        c.append(" w ").append(stringa).append(" Tj 0 Tr ET\n");
    } else {
        c.append(stringa).append(" Tj ET\n");
    }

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
    const double spessore = std::max(f.raw.lineThickness() * scala, 0.5);
    if (font.underline())
        linee(f.raw.underlinePosition() * scala, spessore);
    if (font.strikeOut())
        linee(-f.raw.ascent() * scala / 3, spessore);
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
    RichiediPagina();
    ChiudiPagina();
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

    const qint64 xref = m_file.size();
    m_file += "xref\n0 " + QByteArray::number(m_posizioni.size()) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < m_posizioni.size(); ++i)
        m_file += QByteArray::number(std::max<qint64>(m_posizioni[i], 0)).rightJustified(10, '0') + " 00000 n \n";
    m_file += "trailer\n<</Size " + QByteArray::number(m_posizioni.size()) + " /Root "
        + QByteArray::number(m_catalogo) + " 0 R /Info " + QByteArray::number(m_info) + " 0 R>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return std::move(m_file);
}
