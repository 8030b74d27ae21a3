/*
 * Turns a document into RTF in two passes over its blocks. Building a Scrittura gathers the font
 * families and colours in use; Esegui then writes those lists as tables, followed by the
 * paragraphs, in which carattere names a font or colour by its place in the lists. registra and
 * carattere must therefore derive family and colour in the same way, or the lookup gives -1. Both
 * font names and runs pass through testoRtf, so neither can break the syntax.
 */
#include "platform/richtext/ScrittoreRtf.h"

#include "common/Cp1252.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextOption>
#include <cmath>

namespace ScrittoreRtf {
namespace {

constexpr double TwipsPerPixel = 15.0;

// Rounds to the nearest twip: 48 pixels give 720, and 0.5 pixel (7.5 twips) gives 8.
int twips(double pixel) { return static_cast<int>(std::lround(pixel * TwipsPerPixel)); }

QByteArray numero(long long valore) { return QByteArray::number(valore); }

QByteArray testoRtf(const QString& testo)
{
    QByteArray rtf;
    rtf.reserve(testo.size());
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf += '\\';
            rtf += static_cast<char>(u);
        } else if (u == u'\t') {
            // The space ends the control word; without it a following "fine" would be read as part
            // of the name.
            rtf += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            rtf += "\\line ";
        } else if (u == QChar::Nbsp) {
            // Tested before Windows-1252, which also has this character and the soft hyphen and
            // would turn them into \'a0 and \'ad.
            rtf += "\\~";
        } else if (u == QChar::SoftHyphen) {
            rtf += "\\-";
        } else if (u == 0x2011) {
            rtf += "\\_";
        } else if (u >= 0x20 && u < 0x7F) {
            rtf += static_cast<char>(u);
        } else if (Cp1252::encodable(QString(c))) {
            rtf += "\\'" + Cp1252::encode(QString(c)).toHex();
        } else {
            // RTF takes a signed 16-bit number here: the unit 0xD83D is 55357 and is written as
            // 55357 - 65536 = -10179.
            rtf += "\\u" + numero(u > 32767 ? static_cast<int>(u) - 65536 : u) + '?';
        }
    }
    return rtf;
}

// Only the first family of a format counts; a format that names none gets the document's default.
QString famigliaDi(const QTextCharFormat& formato, const QString& predefinita)
{
    const QStringList famiglie = formato.fontFamilies().toStringList();
    if (!famiglie.isEmpty() && !famiglie.first().isEmpty())
        return famiglie.first();
    return predefinita;
}

class Scrittura {
public:
    explicit Scrittura(const QTextDocument& documento)
        : m_documento(documento), m_predefinita(documento.defaultFont().family())
    {
        // The default family goes in first because \deff0 in the header points at entry 0.
        m_fonts.append(m_predefinita);
        for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
            // An empty paragraph has no fragments, yet paragrafo writes its block's character
            // format, so that format must be in the lists too.
            registra(blocco.charFormat());
            for (auto it = blocco.begin(); !it.atEnd(); ++it)
                registra(it.fragment().charFormat());
        }
    }

    QByteArray Esegui()
    {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab"
                         + numero(twips(m_documento.defaultTextOption().tabStopDistance())) + "{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            QString nome = m_fonts[i];
            // A semicolon ends a font table entry, so one inside the name would cut it short.
            nome.remove(u';');
            rtf += "{\\f" + numero(i) + "\\fnil\\fcharset0 " + testoRtf(nome) + ";}";
        }
        // The lone semicolon is entry 0, the automatic colour, which moves the first colour of
        // m_colori to entry 1.
        rtf += "}\r\n{\\colortbl ;";
        for (const QColor& colore : m_colori)
            rtf += "\\red" + numero(colore.red()) + "\\green" + numero(colore.green()) + "\\blue"
                   + numero(colore.blue()) + ';';
        rtf += "}\r\n\\uc1";
        for (QTextBlock blocco = m_documento.begin(); blocco.isValid(); blocco = blocco.next())
            rtf += paragrafo(blocco);
        rtf += "}\r\n";
        return rtf;
    }

private:
    void registra(const QTextCharFormat& formato)
    {
        const QString famiglia = famigliaDi(formato, m_predefinita);
        if (!m_fonts.contains(famiglia))
            m_fonts.append(famiglia);
        // Without a brush the text has no colour of its own: nothing is listed here and carattere
        // writes no \cf.
        if (formato.foreground().style() != Qt::NoBrush) {
            const QColor colore = formato.foreground().color().toRgb();
            if (!m_colori.contains(colore))
                m_colori.append(colore);
        }
    }

    QByteArray paragrafo(const QTextBlock& blocco) const
    {
        const QTextBlockFormat f = blocco.blockFormat();
        // \pard clears what the paragraph before has set, so left alignment and zero measures need
        // no word of their own.
        QByteArray rtf = "\\pard";
        const Qt::Alignment orizzontale = f.alignment() & Qt::AlignHorizontal_Mask;
        if (orizzontale & Qt::AlignRight) rtf += "\\qr";
        else if (orizzontale & Qt::AlignHCenter) rtf += "\\qc";
        else if (orizzontale & Qt::AlignJustify) rtf += "\\qj";
        misura(rtf, "\\li", f.leftMargin());
        misura(rtf, "\\ri", f.rightMargin());
        misura(rtf, "\\fi", f.textIndent());
        misura(rtf, "\\sb", f.topMargin());
        misura(rtf, "\\sa", f.bottomMargin());
        for (const QTextOption::Tab& tab : f.tabPositions()) {
            // The kind applies to the \tx that follows, so it has to come first; a left tab has no
            // word.
            if (tab.type == QTextOption::RightTab) rtf += "\\tqr";
            else if (tab.type == QTextOption::CenterTab) rtf += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab) rtf += "\\tqdec";
            rtf += "\\tx" + numero(twips(tab.position));
        }
        // The paragraph's own character format: the height of an empty paragraph.
        rtf += "\\plain" + carattere(blocco.charFormat()) + ' ';
        for (auto it = blocco.begin(); !it.atEnd(); ++it) {
            const QTextFragment frammento = it.fragment();
            // The space ends the last control word of the format; without it a run starting with
            // "7" would turn \fs24 into \fs247.
            rtf += '{' + carattere(frammento.charFormat()) + ' ' + testoRtf(frammento.text()) + '}';
        }
        rtf += "\\par\r\n";
        return rtf;
    }

    static void misura(QByteArray& rtf, const char* parola, double pixel)
    {
        // Zero is tested after rounding, so 0.02 pixel (0.3 twips) writes nothing.
        const int valore = twips(pixel);
        if (valore != 0)
            rtf += parola + numero(valore);
    }

    QByteArray carattere(const QTextCharFormat& f) const
    {
        QByteArray rtf = "\\f" + numero(m_fonts.indexOf(famigliaDi(f, m_predefinita)));
        const double punti = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                         : m_documento.defaultFont().pointSizeF();
        // \fs counts half points: 10.5 points give \fs21.
        rtf += "\\fs" + numero(std::lround(punti * 2));
        if (f.fontWeight() >= QFont::Bold) rtf += "\\b";
        if (f.fontItalic()) rtf += "\\i";
        if (f.fontUnderline()) rtf += "\\ul";
        // One is added for the automatic entry, so the first listed colour is \cf1. The colour
        // goes through toRgb as in registra, because QColor's comparison also looks at the colour
        // model.
        if (f.foreground().style() != Qt::NoBrush)
            rtf += "\\cf" + numero(m_colori.indexOf(f.foreground().color().toRgb()) + 1);
        return rtf;
    }

    // Held by reference: the document must outlive this object, which Scrivi uses within a single
    // expression.
    const QTextDocument& m_documento;
    const QString m_predefinita;
    QStringList m_fonts;
    QList<QColor> m_colori;
};

} // namespace

QByteArray Scrivi(const QTextDocument& documento)
{
    return Scrittura(documento).Esegui();
}

} // namespace ScrittoreRtf
