/*
 * Turns RTF bytes into the content of a QTextDocument in one forward pass. Esegui() pulls symbols
 * from the scanner and hands them to elabora(), which works on a stack of Stato: an opening brace
 * copies the top, a closing one drops it, and formatting is scoped that way. Text gathers in
 * m_inCorso and is written when the character format changes or the paragraph ends. Paragraph
 * properties are applied at that end, and the next block is inserted later, when something
 * follows. Caps shorten the input instead of failing, with warnings gathered in m_avvisi. An
 * Interprete serves one reading, because its counters are not reset.
 */
#include "platform/richtext/LettoreRtf.h"

#include "common/Cp1252.h"
#include "platform/richtext/ScansioneRtf.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <optional>

namespace LettoreRtf {
namespace {

constexpr double TwipsPerPixel = 15.0;
constexpr int UcMassimo = 255;

// The default values are also what \plain restores: 24 half-points make 12 points, and colour 0 is
// the first entry of the colour table.
struct Carattere {
    int font = -1;  // -1: the default font (\deff)
    int mezziPunti = 24;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    int colore = 0;
    // testo() uses this comparison to decide where a run ends. A field added here takes part by
    // itself, but it also has to be applied in formatoCarattere() to have an effect.
    bool operator==(const Carattere&) const = default;
};

// Lengths stay in twips here, apart from the tab stops, which are stored already converted to
// pixels. formatoParagrafo() converts the others.
struct Paragrafo {
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistra = 0;
    int destra = 0;
    int primaRiga = 0;
    int prima = 0;
    int dopo = 0;
    QList<QTextOption::Tab> tabulazioni;
    // The kind set by \tqr, \tqc or \tqdec waits here for the next stop, which uses it and puts it
    // back to left.
    QTextOption::TabType prossimaTab = QTextOption::LeftTab;
};

// Decides where testo() sends characters. It is part of Stato, so the end of a group brings back
// the destination of the enclosing one.
enum class Destinazione { Testo, TabellaFont, TabellaColori, Salta };

struct Stato {
    Carattere carattere;
    Paragrafo paragrafo;
    Destinazione destinazione = Destinazione::Testo;
    int uc = 1;
};

// Destinations whose text is not part of the document.
const QSet<QByteArray>& destinazioniSaltate()
{
    // Matching is exact, case included. A word that is not listed leaves the destination alone, so
    // the text of its group is kept: the instruction of a field is dropped through fldinst, while
    // its result stays.
    static const QSet<QByteArray> parole = {
        "stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "fldinst", "xe", "tc",
        "txe", "rxe", "bkmkstart", "bkmkend", "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl",
        "generator", "themedata", "colorschememapping", "latentstyles", "datastore", "pn", "pntxta", "pntxtb",
        "shp", "shpinst", "nonshppict", "template", "userprops", "docvar", "xmlnstbl", "mmathPr", "fchars",
        "lchars", "private", "comment", "operator", "author", "title", "subject", "keywords", "doccomm",
    };
    return parole;
}

int limita(int valore, int minimo, int massimo) { return qBound(minimo, valore, massimo); }

class Interprete {
public:
    Interprete(const QByteArray& rtf, QTextDocument& documento)
        : m_scansione(rtf), m_documento(documento), m_cursore(&documento),
          m_undoPrima(documento.isUndoRedoEnabled())
    {
    }

    QStringList Esegui()
    {
        // Loading is not an edit to undo; inside one edit block the cursor does not lay out the text at
        // every insertion.
        m_documento.setUndoRedoEnabled(false);
        // The old content goes first and the cursor is made anew, so that insertion starts from
        // the beginning of an empty document.
        m_documento.clear();
        m_cursore = QTextCursor(&m_documento);
        m_cursore.beginEditBlock();
        bool dentro = false;
        for (;;) {
            const SimboloRtf simbolo = m_scansione.Prossimo();
            if (simbolo.tipo == SimboloRtf::Fine)
                break;
            if (!dentro) {
                // Anything before the outer group is not RTF.
                if (simbolo.tipo == SimboloRtf::ApriGruppo) {
                    dentro = true;
                    m_pila.append(Stato{});
                }
                continue;
            }
            // Reading stops at the brace that closes the outer group, so in "{\rtf1 a}}}b" the
            // last braces and the b are never looked at.
            if (!elabora(simbolo))
                break;
        }
        // A complete file leaves the stack empty. For "{\rtf1 abc{\b def" two states remain and
        // the warning says 2; groups past the nesting limit are not on the stack and are added
        // from their own counter.
        if (!m_pila.isEmpty() || m_gruppiOltre > 0)
            m_avvisi << QStringLiteral("Testo RTF troncato: %1 gruppi non chiusi").arg(m_pila.size() + m_gruppiOltre);
        // Matters for truncated input, whose last text is still in m_inCorso. After a regular end
        // the stack is empty and the call does nothing.
        chiudiParagrafo();
        m_cursore.endEditBlock();
        // Undo returns to the caller's setting only once the edit block has ended, so the loading
        // does not enter the history.
        m_documento.setUndoRedoEnabled(m_undoPrima);
        return m_avvisi;
    }

private:
    // False when the outer group has closed.
    bool elabora(const SimboloRtf& simbolo)
    {
        // Braces are handled before the test for skipped content, because the nesting has to be
        // followed inside skipped groups too; otherwise their end could not be found.
        switch (simbolo.tipo) {
        case SimboloRtf::ApriGruppo:
            apriGruppo();
            return true;
        case SimboloRtf::ChiudiGruppo:
            return chiudiGruppo();
        default:
            break;
        }
        if (m_gruppiOltre > 0 || stato().destinazione == Destinazione::Salta)
            return true;
        switch (simbolo.tipo) {
        case SimboloRtf::Parola:
            parola(simbolo);
            break;
        case SimboloRtf::Simbolo:
            simboloDiControllo(simbolo.carattere);
            break;
        case SimboloRtf::Esadecimale:
            // A \'hh counts as one fallback character, like a plain one.
            if (!saltaFallback(1))
                testo(Cp1252::decode(reinterpret_cast<const char*>(&simbolo.byte), 1));
            break;
        case SimboloRtf::Testo:
            testoLetterale(simbolo.testo);
            break;
        default:
            break;
        }
        return true;
    }

    Stato& stato() { return m_pila.last(); }

    void apriGruppo()
    {
        m_daSaltare = 0;
        // Past the limit groups are only counted, not stacked. With 300 groups inside the outer
        // one, 199 are stacked and 101 counted, and chiudiGruppo() takes off the counted ones
        // first, so the braces still pair up.
        if (m_gruppiOltre > 0 || m_pila.size() >= ProfonditaMassima) {
            if (m_gruppiOltre++ == 0)
                m_avvisi << QStringLiteral("Gruppi RTF annidati oltre %1 livelli: il loro testo è stato omesso")
                                .arg(ProfonditaMassima);
            return;
        }
        m_pila.append(m_pila.last());
    }

    bool chiudiGruppo()
    {
        m_daSaltare = 0;
        if (m_gruppiOltre > 0) {
            --m_gruppiOltre;
            return true;
        }
        // The state is taken off before the checks because its destination and its formatting are
        // still needed below.
        const Stato chiuso = m_pila.takeLast();
        if (chiuso.destinazione == Destinazione::TabellaFont && !m_nomeFont.trimmed().isEmpty())
            testoTabellaFont(QStringLiteral(";"));  // an entry without its closing semicolon
        if (m_pila.isEmpty()) {
            // The state inside the outer group is the one of the last paragraph.
            m_pila.append(chiuso);
            // chiudiParagrafo() reads the top of the stack and gives up when there is none, hence
            // the state put back just for this call.
            chiudiParagrafo();
            m_pila.clear();
            return false;
        }
        return true;
    }

    void parola(const SimboloRtf& s)
    {
        const QByteArray& p = s.parola;
        if (p != "u" && saltaFallback(1))
            return;
        if (p == "fonttbl") { stato().destinazione = Destinazione::TabellaFont; return; }
        if (p == "colortbl") { iniziaTabellaColori(); return; }
        if (destinazioniSaltate().contains(p)) { stato().destinazione = Destinazione::Salta; return; }
        // Inside the tables words reach only the table's own handler, so a formatting word there
        // changes neither the text state nor the document.
        switch (stato().destinazione) {
        case Destinazione::TabellaFont:
            parolaTabellaFont(s);
            return;
        case Destinazione::TabellaColori:
            parolaTabellaColori(s);
            return;
        default:
            break;
        }
        if (parolaCarattere(s) || parolaParagrafo(s))
            return;
        parolaTesto(s);
    }

    void parolaTabellaFont(const SimboloRtf& s)
    {
        // \f opens an entry and its name follows as text up to the semicolon. This works whether
        // or not each entry has a group of its own; words such as \fnil are ignored.
        if (s.parola == "f" && s.haParametro) {
            m_fontInCorso = s.parametro;
            m_nomeFont.clear();
        }
    }

    void iniziaTabellaColori()
    {
        stato().destinazione = Destinazione::TabellaColori;
        // A second colour table replaces the first instead of extending it, so the indices used by
        // \cf start from 0 again.
        m_colori.clear();
        m_coloreInCorso = QColor(0, 0, 0);
        m_componentiInCorso = false;
    }

    void parolaTabellaColori(const SimboloRtf& s)
    {
        const int valore = limita(s.parametro, 0, 255);
        if (s.parola == "red") m_coloreInCorso.setRed(valore);
        else if (s.parola == "green") m_coloreInCorso.setGreen(valore);
        else if (s.parola == "blue") m_coloreInCorso.setBlue(valore);
        else return;
        // Tells an entry with components from an empty one. Both ";" and "\red0\green0\blue0;"
        // leave black in m_coloreInCorso, but the first means the automatic colour.
        m_componentiInCorso = true;
    }

    bool parolaCarattere(const SimboloRtf& s)
    {
        const QByteArray& p = s.parola;
        Carattere& c = stato().carattere;
        // A toggle without a number switches on, and so does any number but 0: \b and \b1 give
        // bold, \b0 removes it.
        const bool acceso = !s.haParametro || s.parametro != 0;
        if (p == "plain") c = Carattere{};
        else if (p == "f") c.font = s.haParametro ? s.parametro : -1;
        else if (p == "fs") c.mezziPunti = s.haParametro && s.parametro > 0 ? limita(s.parametro, 1, MezziPuntiMassimi) : 24;
        else if (p == "b") c.grassetto = acceso;
        else if (p == "i") c.corsivo = acceso;
        else if (p == "ul" || p == "uld" || p == "uldb" || p == "uldash" || p == "ulth" || p == "ulw")
            c.sottolineato = acceso;
        else if (p == "ulnone") c.sottolineato = false;
        else if (p == "cf") c.colore = qMax(0, s.parametro);
        else if (p == "deff") m_fontPredefinito = s.parametro;
        else return false;
        return true;
    }

    // Returns false for words it does not know, which parola() then passes to parolaTesto().
    bool parolaParagrafo(const SimboloRtf& s)
    {
        const QByteArray& p = s.parola;
        Paragrafo& par = stato().paragrafo;
        // The clamp keeps the sign because \fi is negative for a hanging indent: -360 twips become
        // -24 pixels. Spacing and tab stops are brought up to 0 further down.
        const int twips = limita(s.parametro, -TwipsMassimi, TwipsMassimi);
        if (p == "pard") par = Paragrafo{};
        else if (p == "ql") par.allineamento = Qt::AlignLeft;
        else if (p == "qr") par.allineamento = Qt::AlignRight;
        else if (p == "qc") par.allineamento = Qt::AlignHCenter;
        else if (p == "qj") par.allineamento = Qt::AlignJustify;
        else if (p == "li") par.sinistra = twips;
        else if (p == "ri") par.destra = twips;
        else if (p == "fi") par.primaRiga = twips;
        else if (p == "sb") par.prima = qMax(0, twips);
        else if (p == "sa") par.dopo = qMax(0, twips);
        else if (p == "tqr") par.prossimaTab = QTextOption::RightTab;
        else if (p == "tqc") par.prossimaTab = QTextOption::CenterTab;
        else if (p == "tqdec") par.prossimaTab = QTextOption::DelimiterTab;
        else if (p == "tx" || p == "tb") aggiungiTabulazione(par, qMax(0, twips));
        else if (p == "deftab") {
            // \deftab acts on the whole document and not on the paragraph, so it changes the
            // default text option at once and no group restores it. Values that are not positive
            // are ignored.
            if (s.parametro > 0) {
                QTextOption opzione = m_documento.defaultTextOption();
                opzione.setTabStopDistance(limita(s.parametro, 1, TwipsMassimi) / TwipsPerPixel);
                m_documento.setDefaultTextOption(opzione);
            }
        } else return false;
        return true;
    }

    void aggiungiTabulazione(Paragrafo& par, int twips)
    {
        // The cap counts the stops of the current list, which \pard empties. The warning is given
        // once per reading, however many paragraphs exceed the cap.
        if (par.tabulazioni.size() >= TabulazioniMassime) {
            if (!m_avvisoTabulazioni)
                m_avvisi << QStringLiteral("Più di %1 tabulazioni in un paragrafo: le altre sono state omesse")
                                .arg(TabulazioniMassime);
            m_avvisoTabulazioni = true;
            // A dropped stop still uses up the pending kind, so that it does not pass to a later
            // one.
            par.prossimaTab = QTextOption::LeftTab;
            return;
        }
        QTextOption::Tab tab(twips / TwipsPerPixel, par.prossimaTab);
        if (par.prossimaTab == QTextOption::DelimiterTab)
            tab.delimiter = QLatin1Char(',');  // the Italian decimal separator
        // Stops stay in the order of the file; they are not sorted by position.
        par.tabulazioni.append(tab);
        par.prossimaTab = QTextOption::LeftTab;
    }

    // Last handler in the chain. Words unknown here too are ignored without a warning, and the
    // text after them is kept.
    void parolaTesto(const SimboloRtf& s)
    {
        const QByteArray& p = s.parola;
        if (p == "par") nuovoParagrafo();
        else if (p == "line") testo(QString(QChar::LineSeparator));
        else if (p == "tab") testo(QStringLiteral("\t"));
        else if (p == "uc") stato().uc = limita(s.parametro, 0, UcMassimo);
        else if (p == "u") unicode(s.parametro);
        else if (p == "emdash") testo(QString(QChar(0x2014)));
        else if (p == "endash") testo(QString(QChar(0x2013)));
        else if (p == "emspace") testo(QString(QChar(0x2003)));
        else if (p == "enspace") testo(QString(QChar(0x2002)));
        else if (p == "bullet") testo(QString(QChar(0x2022)));
        else if (p == "lquote") testo(QString(QChar(0x2018)));
        else if (p == "rquote") testo(QString(QChar(0x2019)));
        else if (p == "ldblquote") testo(QString(QChar(0x201C)));
        else if (p == "rdblquote") testo(QString(QChar(0x201D)));
    }

    void unicode(int valore)
    {
        // Parameters are signed 16-bit numbers; larger ones are not characters.
        if (valore < -32768 || valore > 65535)
            return;
        const char16_t unita = static_cast<char16_t>(valore < 0 ? valore + 65536 : valore);
        testo(QString(QChar(unita)));
        m_daSaltare = stato().uc;
    }

    void simboloDiControllo(char c)
    {
        // Checked ahead of the fallback count, so the marker always takes effect and is never
        // dropped as a replacement character.
        if (c == '*') {
            // An ignorable destination: none of those we know holds document text.
            stato().destinazione = Destinazione::Salta;
            return;
        }
        if (saltaFallback(1))
            return;
        switch (c) {
        case '~': testo(QString(QChar(QChar::Nbsp))); break;
        case '-': testo(QString(QChar(QChar::SoftHyphen))); break;
        case '_': testo(QString(QChar(0x2011))); break;
        // A backslash before a line break is the same as \par.
        case '\n': if (stato().destinazione == Destinazione::Testo) nuovoParagrafo(); break;
        default: break;
        }
    }

    // Counts n characters against the fallback of the last \u; true when they are to be dropped.
    bool saltaFallback(int n)
    {
        if (m_daSaltare <= 0)
            return false;
        m_daSaltare -= n;
        return true;
    }

    void testoLetterale(const QByteArray& byte)
    {
        qsizetype inizio = 0;
        // The fallback may cover part of the run: with 1 owed, "?abc" gives "abc". What a short
        // run does not cover stays owed to the next symbol.
        if (m_daSaltare > 0) {
            const qsizetype saltati = qMin<qsizetype>(m_daSaltare, byte.size());
            m_daSaltare -= static_cast<int>(saltati);
            inizio = saltati;
        }
        // Control bytes other than the tab are not text in RTF.
        QString testoLetto = Cp1252::decode(byte.constData() + inizio, byte.size() - inizio);
        testoLetto.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        testo(testoLetto);
    }

    void testo(const QString& t)
    {
        if (t.isEmpty())
            return;
        switch (stato().destinazione) {
        case Destinazione::TabellaFont:
            testoTabellaFont(t);
            return;
        case Destinazione::TabellaColori:
            testoTabellaColori(t);
            return;
        case Destinazione::Salta:
            return;
        case Destinazione::Testo:
            break;
        }
        // Room is checked before the pending paragraph is opened, so a document at its character
        // limit does not gain an empty block at the end.
        const qsizetype spazio = spazioPerCaratteri(t.size());
        if (spazio == 0 || !apriParagrafoInSospeso())
            return;
        // nuovoFrammento() counts as it answers, so it must be asked only when the format differs.
        // The gathered text is written before m_carattereInCorso changes, or it would take the new
        // format.
        if (stato().carattere != m_carattereInCorso && nuovoFrammento()) {
            scriviInCorso();
            m_carattereInCorso = stato().carattere;
        }
        m_inCorso += QStringView(t).left(spazio);
    }

    // Past the cap on runs, text goes on in the format of the last run.
    bool nuovoFrammento()
    {
        if (m_frammenti < FrammentiMassimi) {
            ++m_frammenti;
            return true;
        }
        if (!m_avvisoFrammenti)
            m_avvisi << QStringLiteral("Testo RTF con oltre %1 cambi di formato: i successivi sono stati omessi")
                            .arg(FrammentiMassimi);
        m_avvisoFrammenti = true;
        return false;
    }

    // How many of n characters still fit in the document.
    qsizetype spazioPerCaratteri(qsizetype n)
    {
        const qsizetype spazio = qMin<qsizetype>(n, CaratteriMassimi - m_caratteri);
        // The characters granted are counted here, so call this once per piece of text. The total
        // cannot pass CaratteriMassimi, and the room left is never negative.
        m_caratteri += spazio;
        if (spazio < n && !m_avvisoLunghezza) {
            m_avvisi << QStringLiteral("Testo RTF oltre %1 caratteri: il resto è stato omesso").arg(CaratteriMassimi);
            m_avvisoLunghezza = true;
        }
        return spazio;
    }

    // False when the paragraph could not be opened because the document is full.
    bool apriParagrafoInSospeso()
    {
        if (!m_paragrafoInSospeso)
            return true;
        if (m_documento.blockCount() >= ParagrafiMassimi) {
            if (!m_avvisoParagrafi)
                m_avvisi << QStringLiteral("Testo RTF oltre %1 paragrafi: il resto è stato omesso").arg(ParagrafiMassimi);
            m_avvisoParagrafi = true;
            return false;
        }
        // The previous paragraph was flushed and formatted by nuovoParagrafo(), so the cursor can
        // move on. The new block's own format is set when it is closed.
        m_cursore.insertBlock();
        m_paragrafoInSospeso = false;
        return true;
    }

    void testoTabellaFont(const QString& t)
    {
        for (const QChar c : t) {
            if (c == u';') {
                // The first definition of a number wins; later ones are ignored. A name that comes
                // before any \f has number -1 and is dropped.
                if (m_fontInCorso >= 0 && !m_fonts.contains(m_fontInCorso)) {
                    if (m_fonts.size() < VociMassimeTabella)
                        m_fonts.insert(m_fontInCorso, m_nomeFont.trimmed());
                    else if (!m_avvisoFont) {
                        m_avvisi << QStringLiteral("Tabella dei font oltre %1 voci: le altre sono state omesse")
                                        .arg(VociMassimeTabella);
                        m_avvisoFont = true;
                    }
                }
                // Cleared even when the entry was not stored, otherwise its name would run into
                // the next one.
                m_nomeFont.clear();
            } else if (m_nomeFont.size() < 255) {
                m_nomeFont += c;
            }
        }
    }

    void testoTabellaColori(const QString& t)
    {
        for (const QChar c : t) {
            if (c != u';')
                continue;
            // Entries are stored by position, the empty ones included, because \cf counts them: in
            // "{\colortbl;\red255;}" index 0 is automatic and 1 is red. Those past the cap are at
            // the end and shift nothing.
            if (m_colori.size() < VociMassimeTabella)
                m_colori.append(m_componentiInCorso ? std::optional<QColor>(m_coloreInCorso) : std::nullopt);
            else if (!m_avvisoColori) {
                m_avvisi << QStringLiteral("Tabella dei colori oltre %1 voci: le altre sono state omesse")
                                .arg(VociMassimeTabella);
                m_avvisoColori = true;
            }
            m_coloreInCorso = QColor(0, 0, 0);
            m_componentiInCorso = false;
        }
    }

    QTextCharFormat formatoCarattere(const Carattere& c) const
    {
        QTextCharFormat formato;
        // Font -1 stands for the \deff font, and a number missing from the table falls back to it
        // as well. If that is missing too, no family is set.
        const QString famiglia = m_fonts.value(c.font >= 0 ? c.font : m_fontPredefinito,
                                               m_fonts.value(m_fontPredefinito));
        if (!famiglia.isEmpty())
            formato.setFontFamilies(QStringList{famiglia});
        formato.setFontPointSize(c.mezziPunti / 2.0);
        formato.setFontWeight(c.grassetto ? QFont::Bold : QFont::Normal);
        formato.setFontItalic(c.corsivo);
        formato.setFontUnderline(c.sottolineato);
        // The index cannot be negative, since \cf is raised to 0. An index past the table, or an
        // automatic entry, leaves the foreground unset.
        if (c.colore < m_colori.size() && m_colori[c.colore])
            formato.setForeground(*m_colori[c.colore]);
        return formato;
    }

    static QTextBlockFormat formatoParagrafo(const Paragrafo& p)
    {
        QTextBlockFormat formato;
        formato.setAlignment(p.allineamento);
        formato.setLeftMargin(p.sinistra / TwipsPerPixel);
        formato.setRightMargin(p.destra / TwipsPerPixel);
        formato.setTextIndent(p.primaRiga / TwipsPerPixel);
        formato.setTopMargin(p.prima / TwipsPerPixel);
        formato.setBottomMargin(p.dopo / TwipsPerPixel);
        formato.setTabPositions(p.tabulazioni);
        return formato;
    }

    void scriviInCorso()
    {
        if (m_inCorso.isEmpty())
            return;
        // The format is built now, from the tables as they stand at this moment, and not when the
        // text was read.
        m_cursore.insertText(m_inCorso, formatoCarattere(m_carattereInCorso));
        m_inCorso.clear();
    }

    // The paragraph takes the properties in effect at its end.
    void chiudiParagrafo()
    {
        // With a paragraph still pending the cursor is in the previous block, already formatted;
        // going on would overwrite its properties with those in effect after its \par.
        if (m_pila.isEmpty() || m_paragrafoInSospeso)
            return;
        scriviInCorso();
        m_cursore.setBlockFormat(formatoParagrafo(stato().paragrafo));
        // The block's own character format gives an empty paragraph the font and size in effect,
        // as it has no text to carry them.
        m_cursore.setBlockCharFormat(formatoCarattere(stato().carattere));
    }

    // The next paragraph is opened only when something follows, so that the closing \par of the last one
    // adds no empty paragraph.
    void nuovoParagrafo()
    {
        // A \par on top of a pending one first opens the block, which then stays empty: "a\par\par
        // b" gives three paragraphs, the middle one empty.
        if (stato().destinazione != Destinazione::Testo || !apriParagrafoInSospeso())
            return;
        chiudiParagrafo();
        m_paragrafoInSospeso = true;
    }

    ScansioneRtf m_scansione;
    QTextDocument& m_documento;
    QTextCursor m_cursore;
    const bool m_undoPrima;
    QList<Stato> m_pila;
    // Open groups past ProfonditaMassima. While it is above 0 nothing but braces is interpreted.
    int m_gruppiOltre = 0;
    int m_daSaltare = 0;
    bool m_paragrafoInSospeso = false;
    // Text not yet in the document, all in the format m_carattereInCorso. It belongs to the block
    // where the cursor is.
    QString m_inCorso;
    Carattere m_carattereInCorso;

    QHash<int, QString> m_fonts;
    int m_fontPredefinito = 0;
    int m_fontInCorso = -1;
    QString m_nomeFont;
    // An entry without a value is the automatic colour.
    QList<std::optional<QColor>> m_colori;
    QColor m_coloreInCorso;
    bool m_componentiInCorso = false;

    QStringList m_avvisi;
    // These flags make a repeated cut appear once in m_avvisi.
    bool m_avvisoFont = false;
    bool m_avvisoColori = false;
    bool m_avvisoTabulazioni = false;
    bool m_avvisoLunghezza = false;
    bool m_avvisoParagrafi = false;
    bool m_avvisoFrammenti = false;
    qsizetype m_caratteri = 0;
    int m_frammenti = 0;
};

} // namespace

bool ERtf(const QByteArray& dati)
{
    qsizetype i = 0;
    while (i < dati.size() && (dati[i] == ' ' || dati[i] == '\t' || dati[i] == '\r' || dati[i] == '\n'))
        ++i;
    // "{\rtf" is five bytes. mid() returns fewer when the input is shorter, so empty or blank data
    // compares unequal.
    return dati.mid(i, 5) == "{\\rtf";
}

QStringList Leggi(const QByteArray& rtf, QTextDocument& documento)
{
    return Interprete(rtf, documento).Esegui();
}

} // namespace LettoreRtf
