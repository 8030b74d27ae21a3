/*
 * Exercises the rich-text box as cover pages use it: load a template, replace its tags through the
 * selection, save and load again. The fixture gives each of its tests a fresh box with the same
 * template, so the positions they expect can be counted from that text. The drawing tests paint
 * into a white image and judge the result by counting its pixels, without comparing against stored
 * pictures.
 */
#include "platform/richtext/CasellaTestoRicco.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// The first paragraph has a bold tag and the same tag twice, once in italics; the second repeats
// the recipient's tag in lower case. As plain text the tags of the first paragraph start at 8, 29
// and 45.
const QByteArray Modello =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\n"
    "\\pard\\qc\\f1\\fs32 Gentile {\\b [Nome Destinatario]}, {\\i\\fs20 [Oggetto Fax]} e [Oggetto Fax]\\par\n"
    "\\pard\\f0 [nome destinatario] Pagine: [Numero Di Pagine]\\par\n}";

// Finds a run of equally formatted characters whose whole text is testo. Text that shares its
// format with its neighbours is part of a longer run and is not found; that marks the test as
// failed but lets it go on with an empty format.
QTextCharFormat formatoDi(const QTextDocument& documento, const QString& testo)
{
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == testo)
                return it.fragment().charFormat();
    ADD_FAILURE() << "nessun frammento " << testo.toStdString();
    return {};
}

// The substitution the cover pages make: the first occurrence, only when its letter case matches.
void sostituisci(CasellaTestoRicco& casella, const QString& tag, const QString& valore)
{
    casella.setSelStart(0);
    casella.setSelLength(0);
    // The result is not needed: when nothing is found the selection stays empty at 0, and its text
    // differs from the tag. Find ignores letter case, so the comparison below is what refuses a
    // tag written differently.
    casella.Find(tag);
    if (casella.SelText() == tag)
        casella.setSelText(valore);
}

class CasellaTest : public ::testing::Test {
protected:
    void SetUp() override { casella.LoadFile(cartella.scrivi(QStringLiteral("modello.rtf"), Modello)); }
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
};

TEST_F(CasellaTest, SostituzioneConservaGrassettoEDimensione)
{
    sostituisci(casella, QStringLiteral("[Nome Destinatario]"), QStringLiteral("Mario Rossi"));
    const QTextCharFormat f = formatoDi(casella.Documento(), QStringLiteral("Mario Rossi"));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    // RTF gives sizes in half points, so the template's \fs32 is 16 points.
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 16);
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});

    // and so after saving and loading again
    const QString salvato = cartella.file(QStringLiteral("Pag_001.rtf"));
    casella.SaveFile(salvato);
    CasellaTestoRicco riletta;
    riletta.LoadFile(salvato);
    EXPECT_EQ(formatoDi(riletta.Documento(), QStringLiteral("Mario Rossi")).fontWeight(), QFont::Bold);
    EXPECT_EQ(riletta.Text(), casella.Text());
}

TEST_F(CasellaTest, SoloLaPrimaOccorrenzaConLeMaiuscoleGiuste)
{
    sostituisci(casella, QStringLiteral("[Oggetto Fax]"), QStringLiteral("Ordine"));
    sostituisci(casella, QStringLiteral("[Nome Destinatario]"), QStringLiteral("Rossi"));
    // The exact tag is gone by now, so Find stops at the lower-case one in the second paragraph
    // and nothing is replaced.
    sostituisci(casella, QStringLiteral("[Nome Destinatario]"), QStringLiteral("Bianchi"));
    EXPECT_EQ(casella.Text(),
              QStringLiteral("Gentile Rossi, Ordine e [Oggetto Fax]\n[nome destinatario] Pagine: [Numero Di Pagine]"));
    EXPECT_TRUE(formatoDi(casella.Documento(), QStringLiteral("Ordine")).fontItalic());
}

TEST_F(CasellaTest, TagInAltreMaiuscoleTrovatoMaNonSostituito)
{
    sostituisci(casella, QStringLiteral("[Nome Destinatario]"), QStringLiteral("Rossi"));
    casella.setSelStart(0);
    // With "Rossi" in place the first paragraph is 44 characters long, and its end counts as one
    // more, so the second starts at 45.
    EXPECT_EQ(casella.Find(QStringLiteral("[Nome Destinatario]")), 45);
    EXPECT_EQ(casella.SelText(), QStringLiteral("[nome destinatario]"));
    EXPECT_EQ(casella.SelLength(), 19);
}

TEST_F(CasellaTest, ValoreConParoleRtfInseritoAllaLettera)
{
    // Holds a control word, a paragraph command and unbalanced braces. Written to the file without
    // escaping, they would change the format, split the paragraph or break the groups.
    const QString valore = QStringLiteral("{\\b x}\\par}{");
    sostituisci(casella, QStringLiteral("[Numero Di Pagine]"), valore);
    EXPECT_TRUE(casella.Text().endsWith(QStringLiteral("Pagine: ") + valore));
    const QString salvato = cartella.file(QStringLiteral("Pag_001.rtf"));
    casella.SaveFile(salvato);
    CasellaTestoRicco riletta;
    riletta.LoadFile(salvato);
    EXPECT_EQ(riletta.Text(), casella.Text());
    // Still the template's two paragraphs: the \par in the value has not opened another.
    EXPECT_EQ(riletta.Documento().blockCount(), 2);
    const QTextBlock ultimo = riletta.Documento().lastBlock();
    for (auto it = ultimo.begin(); !it.atEnd(); ++it)
        EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold) << it.fragment().text().toStdString();
}

TEST_F(CasellaTest, ValoreVuotoTogliIlTagEAcapoApreUnParagrafo)
{
    // Only the tag goes; the spaces on both sides of it stay, hence two in a row in the expected
    // text.
    sostituisci(casella, QStringLiteral("[Oggetto Fax]"), QString());
    sostituisci(casella, QStringLiteral("[Numero Di Pagine]"), QStringLiteral("1\r\n2"));
    EXPECT_EQ(casella.Text(),
              QStringLiteral("Gentile [Nome Destinatario],  e [Oggetto Fax]\n[nome destinatario] Pagine: 1\n2"));
}

TEST_F(CasellaTest, RicercaDallInizioDellaSelezione)
{
    casella.setSelStart(0);
    // "Gentile " is 8 characters, the tag 19 and ", " 2, which makes 29.
    EXPECT_EQ(casella.Find(QStringLiteral("[oggetto fax]")), 29);
    EXPECT_EQ(casella.Find(QStringLiteral("[Oggetto Fax]")), 29);  // a match at the selection start counts
    // One past the start of the first match, so only the second is left: 29 + 13 + 3 = 45.
    casella.setSelStart(30);
    EXPECT_EQ(casella.Find(QStringLiteral("[Oggetto Fax]")), 45);
    EXPECT_EQ(casella.Find(QStringLiteral("assente")), -1);
    EXPECT_EQ(casella.SelStart(), 45);  // the selection stays
    EXPECT_EQ(casella.SelLength(), 13);
    EXPECT_EQ(casella.Find(QString()), -1);
}

TEST_F(CasellaTest, SelezioneLimitataAlTesto)
{
    casella.setSelStart(100000);
    // The last position equals the text's length because each paragraph end is one character in
    // both.
    EXPECT_EQ(casella.SelStart(), casella.Text().size());
    casella.setSelStart(2);
    casella.setSelLength(100000);
    EXPECT_EQ(casella.SelStart() + casella.SelLength(), casella.Text().size());
    EXPECT_THROW(casella.setSelStart(-1), VelmoraError);
    EXPECT_THROW(casella.setSelLength(-1), VelmoraError);
}

TEST(CaricamentoCasella, FileMancanteEErrore53)
{
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
    try {
        casella.LoadFile(cartella.file(QStringLiteral("assente.rtf")));
        // Reached only when LoadFile raised nothing; without it the test would pass in that case.
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

TEST(CaricamentoCasella, FileNonRtfLettoComeTesto)
{
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
    casella.LoadFile(cartella.scrivi(QStringLiteral("rapporto.txt"), "riga {1}\r\nriga \xe8\r\n"));
    // The byte E8 is è in Windows-1252. The last line end opens an empty paragraph, so the text
    // keeps its final "\n".
    EXPECT_EQ(casella.Text(), QStringLiteral("riga {1}\nriga è\n"));
    // The type wins over the content: real RTF asked for as text keeps its braces. Loading into
    // the same box also shows that the earlier text is replaced.
    casella.LoadFile(cartella.scrivi(QStringLiteral("finto.rtf"), "{\\rtf1 x}"), TipoFileTesto::rtfText);
    EXPECT_EQ(casella.Text(), QStringLiteral("{\\rtf1 x}"));
}

TEST(SalvataggioCasella, CartellaMancanteEErrore)
{
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
    EXPECT_THROW(casella.SaveFile(cartella.file(QStringLiteral("manca/Pag_001.rtf"))), VelmoraError);
}

// What differs from white in an image. Despite its name, neri counts every such pixel inside the
// rectangle, grey ones too; fuori counts those outside, and grigi those not pure black on either
// side. limiti encloses the ones inside.
struct Inchiostro {
    int neri = 0;
    int fuori = 0;
    int grigi = 0;
    QRect limiti;
};

Inchiostro inchiostro(const QImage& immagine, const QRect& rettangolo)
{
    Inchiostro r;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const QRgb p = immagine.pixel(x, y);
            if (p == qRgb(255, 255, 255))
                continue;
            if (p != qRgb(0, 0, 0))
                ++r.grigi;
            if (!rettangolo.contains(x, y)) {
                ++r.fuori;
                continue;
            }
            ++r.neri;
            // Uniting with the empty rectangle of the start gives the first pixel itself; later
            // ones widen it.
            r.limiti |= QRect(x, y, 1, 1);
        }
    return r;
}

QImage disegna(const CasellaTestoRicco& casella, const QRect& rettangolo, int dpi = 96)
{
    QImage immagine(400, 300, QImage::Format_RGB32);
    // White stands for "no ink" in the checks, and a new image has undefined content.
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    casella.Disegna(pittore, rettangolo, dpi);
    pittore.end();
    return immagine;
}

TEST(DisegnoCasella, NeroSoloDentroIlRettangolo)
{
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
    QByteArray lungo = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 ";
    // Long unbroken words press against the right edge, and sixty rounds of them run far past the
    // bottom.
    for (int i = 0; i < 60; ++i)
        lungo += "parola" + QByteArray::number(i) + " Superlunghissimaparolasenzaspazi ";
    casella.LoadFile(cartella.scrivi(QStringLiteral("lungo.rtf"), lungo + "}"));
    const QRect rettangolo(50, 40, 200, 100);
    // 96 draws at scale 1, while 200 gives 2.083, where edges do not fall on whole pixels.
    for (const int dpi : {96, 200}) {
        SCOPED_TRACE(dpi);
        const Inchiostro r = inchiostro(disegna(casella, rettangolo, dpi), rettangolo);
        // Rules out an empty drawing, which would satisfy the two checks below.
        EXPECT_GT(r.neri, 500);
        EXPECT_EQ(r.fuori, 0);
        EXPECT_EQ(r.grigi, 0);  // no antialiasing: one-bit pages stay sharp
    }
}

bool rigaVuota(const QImage& immagine, int y)
{
    for (int x = 0; x < immagine.width(); ++x)
        if (immagine.pixel(x, y) != qRgb(255, 255, 255))
            return false;
    return true;
}

// Both images must be at least as wide as a, since the columns are counted on a alone.
bool stessaRiga(const QImage& a, const QImage& b, int y)
{
    for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
            return false;
    return true;
}

TEST(DisegnoCasella, TestoOltreLaPaginaTagliatoAFineRiga)
{
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
    QByteArray lungo = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 ";
    for (int i = 0; i < 40; ++i)
        lungo += "riga " + QByteArray::number(i) + "\\par ";
    casella.LoadFile(cartella.scrivi(QStringLiteral("lungo.rtf"), lungo + "}"));
    // Only the height of the rectangle differs, and both start at the same corner, so equal rows
    // can be compared directly.
    const QImage corta = disegna(casella, QRect(0, 0, 400, 100));
    const QImage alta = disegna(casella, QRect(0, 0, 400, 300));
    // Whole lines only: a row is the same as on the taller page or empty, and the line across the page end
    // is missing altogether.
    bool rigaMancante = false;
    // Below row 100 the short drawing has no page any more.
    for (int y = 0; y < 100; ++y) {
        SCOPED_TRACE(y);
        const bool vuota = rigaVuota(corta, y);
        EXPECT_TRUE(vuota || stessaRiga(corta, alta, y));
        // A row with ink on the tall page but none on the short one belongs to a line that was
        // left out whole.
        rigaMancante = rigaMancante || (vuota && !rigaVuota(alta, y));
    }
    EXPECT_TRUE(rigaMancante);
    // Row 10 runs through the first line; a blank drawing would pass the other checks.
    EXPECT_FALSE(rigaVuota(corta, 10));
}

TEST(DisegnoCasella, CentratoEDimensioneSecondoLaRisoluzione)
{
    CartellaTemporanea cartella;
    CasellaTestoRicco casella;
    casella.LoadFile(cartella.scrivi(QStringLiteral("centro.rtf"),
                                     "{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\pard\\qc\\f0\\fs24 HHHH\\par}"));
    const QRect rettangolo(0, 0, 400, 300);
    const Inchiostro a96 = inchiostro(disegna(casella, rettangolo, 96), rettangolo);
    // The rectangle is 400 wide, so centred text has its middle near 200; the tolerance allows for
    // the blank space around the letters.
    EXPECT_NEAR(a96.limiti.center().x(), 200, 4);
    // Courier New at 12 points is 7.2 points a character: 4 characters are 38.4 pixels at 96 dpi.
    EXPECT_NEAR(a96.limiti.width(), 38.4, 6);
    // At 192 dpi the scale is 2 and the page only 200 units wide, so the letters double in size
    // within the same rectangle.
    const Inchiostro a192 = inchiostro(disegna(casella, rettangolo, 192), rettangolo);
    EXPECT_NEAR(a192.limiti.width(), 2 * a96.limiti.width(), 4);
}

} // namespace
