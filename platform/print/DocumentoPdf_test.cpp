/*
 * Draws documents through DocumentoPdf and reads them back with the poppler command line tools, so
 * that what is checked is what another program sees in the file and not how its bytes are laid
 * out. The path is the same in those tests: draw, close and write the file into a temporary
 * folder, run a tool on it, compare its text or pixels with what was drawn. Two tests compare
 * bytes instead, with the creation date cut out, where two ways of making a document must give the
 * same file. The tests that watch error reports replace the writer of ErrorReport and put it back
 * when done. The expected font names rest on the fonts installed on the machine.
 */
#include "platform/print/DocumentoPdf.h"

#include "common/ErrorReport.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

using StampanteDiProva::Esegui;

// The size is set in points, the unit of the positions on the page, so 12 here is 12 points in the
// PDF.
QFont Carattere(const char* famiglia, double punti, bool grassetto = false)
{
    QFont font(QString::fromLatin1(famiglia));
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    return font;
}

// A white 1-bit image, black at index 0, with a black row from x0 to x1 (excluded) at y when x1 > x0.
QImage BiancoConRiga(int larghezza, int altezza, int y = 0, int x0 = 0, int x1 = 0)
{
    QImage immagine(larghezza, altezza, QImage::Format_Mono);
    immagine.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // In a 1-bit format fill and setPixel take an index into the colour table, not a colour: 1 is
    // white here and 0 black.
    immagine.fill(1);
    for (int x = x0; x < x1; ++x)
        immagine.setPixel(x, y, 0);
    return immagine;
}

// Closes the document: no drawing can follow, and anything asked of it must be asked before. The
// file name is fixed, so each document needs a folder of its own.
QString Salva(const CartellaTemporanea& cartella, DocumentoPdf& documento)
{
    return cartella.scrivi(QStringLiteral("documento.pdf"), documento.Chiudi());
}

// Page 0 marks a word not found, as the pages are counted from 1.
struct Parola {
    int pagina = 0;
    double x = 0, y = 0;
};

// The words pdftotext finds, by text: the page (1-based) and the top-left corner of the first one.
QMap<QString, Parola> Parole(const QString& file)
{
    QMap<QString, Parola> parole;
    const QString bbox = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // One expression for two things, taken in the order of the output: a page opening, which only
    // moves the counter, and a word with its left, top and text in captures 1, 2 and 3. A word
    // element with xMin 72, yMin 144 and the text Prezzo gives {72, 144} under Prezzo.
    const QRegularExpression re(
        QStringLiteral(R"RE(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="[-\d.]+">([^<]*)</word>)RE"));
    int pagina = 0;
    for (auto it = re.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        // The page element comes before its words, so the counter already stands at their page
        // when they are read. A word met again is skipped, which keeps its first place.
        if (m.captured(0) == QLatin1String("<page "))
            ++pagina;
        else if (!parole.contains(m.captured(3)))
            parole.insert(m.captured(3), {pagina, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return parole;
}

// The pixels of image i of the file, as pdfimages -png wrote it beside the file, that differ in black and white
// from immagine; -1 when it is missing or of another size.
int PixelDiversi(const QString& file, int i, const QImage& immagine)
{
    // pdfimages numbers its files with three digits, so this name holds for i from 0 to 9 only. A
    // file that is missing loads as a null image of size 0 by 0, and the size test below catches
    // it.
    const QImage disegno(file + QStringLiteral(".immagine-00%1.png").arg(i));
    if (disegno.size() != immagine.size())
        return -1;
    int diversi = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            diversi += (qGray(disegno.pixel(x, y)) < 128) != (qGray(immagine.pixel(x, y)) < 128);
    return diversi;
}

// The page drawn by poppler at 72 dpi (one pixel a point), in grey.
QImage Disegno(const QString& file, int pagina = 1)
{
    // With -singlefile the tool adds only the extension to the base name, no page number. Another
    // page drawn from the same file takes the same name, but the image returned is already in
    // memory.
    const QString base = file + QStringLiteral(".disegno");
    Esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"),
                                        QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                        QString::number(pagina), QStringLiteral("-singlefile"), file, base});
    return QImage(base + QStringLiteral(".pgm"));
}

TEST(DocumentoPdf, PagineDiOgniMisuraConTestoVeroAlPostoGiusto)
{
    CartellaTemporanea cartella;
    DocumentoPdf documento(QStringLiteral("Fattura è 15"));
    documento.NuovaPagina(QSizeF(595.276, 841.89));
    documento.Testo(QPointF(72, 72), QStringLiteral("Fattura N. 123"), Carattere("Courier New", 12), Qt::black);
    documento.Testo(QPointF(72, 144), QStringLiteral("Prezzo € 1.234,56 àèìòù"), Carattere("Arial", 10, true),
                    Qt::blue);
    documento.NuovaPagina(QSizeF(841.89, 595.276));
    // The emoji takes two QChars for one character, so whatever pairs characters with glyphs by
    // position would go wrong from the b on. The tab must part the words without drawing anything
    // of its own.
    documento.Testo(QPointF(300, 200), QStringLiteral("a\U0001F600b fine\tpagina"), Carattere("Times New Roman", 14),
                    Qt::black);
    EXPECT_EQ(documento.Pagine(), 2);
    const QString file = Salva(cartella, documento);

    EXPECT_EQ(StampanteDiProva::PaginePdf(file), 2);
    EXPECT_TRUE(StampanteDiProva::InfoPdf(file, QStringLiteral("size"), 1).startsWith(QStringLiteral("595.276 x 841.89")));
    EXPECT_TRUE(StampanteDiProva::InfoPdf(file, QStringLiteral("size"), 2).startsWith(QStringLiteral("841.89 x 595.276")));
    EXPECT_EQ(StampanteDiProva::InfoPdf(file, QStringLiteral("Title")), QStringLiteral("Fattura è 15"));

    const auto parole = Parole(file);
    struct Atteso {
        const char* testo;
        int pagina;
        double x, y;
    };
    // An x of -1 is not checked: pagina follows other text on its line, so its left edge depends
    // on the widths before it, while its top is still that of the line.
    for (const Atteso& a : {Atteso{"Fattura", 1, 72, 72}, Atteso{"Prezzo", 1, 72, 144}, Atteso{"pagina", 2, -1, 200}}) {
        SCOPED_TRACE(a.testo);
        ASSERT_TRUE(parole.contains(QString::fromLatin1(a.testo)));
        const Parola p = parole.value(QString::fromLatin1(a.testo));
        EXPECT_EQ(p.pagina, a.pagina);
        if (a.x >= 0) {
            EXPECT_NEAR(p.x, a.x, 0.5);
        }
        EXPECT_NEAR(p.y, a.y, 1.0);
    }
    EXPECT_TRUE(parole.contains(QStringLiteral("€")));
    EXPECT_TRUE(parole.contains(QStringLiteral("àèìòù"))) << "every glyph maps back to its text";
    EXPECT_TRUE(parole.contains(QStringLiteral("1.234,56")));
    const QString terza = StampanteDiProva::TestoPdf(file);
    EXPECT_TRUE(terza.contains(QStringLiteral("fine"))) << "the text after a surrogate pair keeps its own glyphs";

    // three reduced TrueType fonts, embedded, with their text maps
    const QString fonts = Esegui(QStringLiteral("pdffonts"), {file});
    for (const char* nome : {"+LiberationMono ", "+LiberationSans-Bold ", "+LiberationSerif "}) {
        SCOPED_TRACE(nome);
        // An embedded subset is named with six capitals and a plus before the font name, as in
        // ABCDEF+LiberationMono. The three yes are the columns for embedded, subset and with a map
        // to Unicode.
        const QRegularExpression riga(QStringLiteral("[A-Z]{6}") + QRegularExpression::escape(QString::fromLatin1(nome))
                                      + QStringLiteral(R"(\s+CID TrueType\s+Identity-H\s+yes\s+yes\s+yes)"));
        EXPECT_TRUE(riga.match(fonts).hasMatch()) << qPrintable(fonts);
    }
}

TEST(DocumentoPdf, OgniCarattereDelCodiceTornaComeTesto)
{
    // every printable character of Windows-1252, so that glyph ids meet the bytes a PDF string escapes
    QString caratteri;
    // Left out are the delete character, the control characters from 0x80 and the no-break space
    // 0xa0. With the 27 characters added below, the string has 94 + 95 + 27 = 216 characters.
    for (int b = 0x21; b <= 0xff; ++b)
        if (b != 0x7f && !(b >= 0x80 && b < 0xa1))
            caratteri += QChar(b);
    caratteri += QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    for (const char* famiglia : {"Courier New", "Arial", "Times New Roman"}) {
        SCOPED_TRACE(famiglia);
        CartellaTemporanea cartella;
        DocumentoPdf documento(QStringLiteral("caratteri"));
        // Rows of 30 keep the text within the page width: 216 characters make 8 rows, the last of
        // 6 characters at 36 + 20 * 7 = 176. The first Testo opens the page.
        for (qsizetype i = 0, riga = 0; i < caratteri.size(); i += 30, ++riga)
            documento.Testo(QPointF(36, 36 + 20 * riga), caratteri.mid(i, 30), Carattere(famiglia, 12), Qt::black);
        QString letto = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), Salva(cartella, documento),
                                                              QStringLiteral("-")});
        // The line breaks come from the rows and not from the characters under test. With them
        // gone, and the order of drawing kept by -raw, the text must equal the string exactly.
        letto.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(letto, caratteri);
    }
}

TEST(DocumentoPdf, UnImmagineRipetutaSiScriveUnaVoltaSola)
{
    CartellaTemporanea cartella;
    const QImage bianconero = BiancoConRiga(64, 32);
    QImage grigio(16, 16, QImage::Format_Grayscale8);
    grigio.fill(128);
    QImage colori(16, 16, QImage::Format_ARGB32);
    colori.fill(qRgba(255, 0, 0, 128));
    DocumentoPdf documento(QStringLiteral("immagini"));
    for (int p = 0; p < 3; ++p) {
        documento.NuovaPagina(QSizeF(200, 200));
        documento.Immagine(QRectF(10, 10, 64, 32), bianconero);
    }
    // The third page is still open after the loop, so both of these land on it.
    documento.Immagine(QRectF(100, 100, 16, 16), grigio);
    documento.Immagine(QRectF(120, 100, 16, 16), colori);
    const QString file = Salva(cartella, documento);

    // page num type width height color comp bpc enc interp object ID ...
    QStringList righe = Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(QLatin1Char('\n'));
    // The first two lines of the list are the column names and a rule.
    righe = righe.mid(2).filter(QRegularExpression(QStringLiteral("\\S")));
    // The list has a row for each use of an image: three for the repeated one, then the grey and
    // the colour one. A transparency mask stored apart would add a sixth row.
    ASSERT_EQ(righe.size(), 5);
    QSet<QString> oggettiBianconero;
    for (int i = 0; i < 3; ++i) {
        // Counted from 0, the fields used are 5 for the colour, 7 for the bits per component, 8
        // for the encoding and 10 for the object number.
        const QStringList campi = righe[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(campi[8], QStringLiteral("ccitt")) << "bilevel images are G4 coded";
        EXPECT_EQ(campi[7], QStringLiteral("1"));
        oggettiBianconero << campi[10];
    }
    EXPECT_EQ(oggettiBianconero.size(), 1) << "one image object for the three pages";
    const QStringList grigi = righe[3].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(grigi[5], QStringLiteral("gray"));
    const QStringList rgb = righe[4].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(rgb[5], QStringLiteral("rgb"));

    // transparency laid over white: half red
    const QImage pagina = Disegno(file, 3);
    ASSERT_FALSE(pagina.isNull());
    // Red at alpha 128 over white leaves 255 - 128 = 127 in green and blue, a grey of about 171.
    // The pixel is the middle of the square from (120, 100) to (136, 116); the next one is the
    // middle of the grey square.
    EXPECT_NEAR(qGray(pagina.pixel(128, 108)), qGray(qRgb(255, 127, 127)), 8);
    EXPECT_NEAR(qGray(pagina.pixel(108, 108)), 128, 8);
}

TEST(DocumentoPdf, IlBianconeroTornaPixelPerPixelInOgniPolarita)
{
    // a page for each polarity of the colour table, and a third drawing the first image again
    std::mt19937 caso(7);
    // The images are kept for the comparison, and the first is drawn again from here: the copy in
    // the list shares its contents, so it has the same cache key.
    QList<QImage> immagini;
    CartellaTemporanea cartella;
    DocumentoPdf documento(QStringLiteral("pixel"));
    for (const bool neroZero : {true, false}) {
        // 203 is 25 * 8 + 3, so the last byte of a row holds only three pixels and the coder has
        // to stop inside a byte.
        QImage immagine(203, 61, QImage::Format_Mono);
        immagine.setColorTable(neroZero ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                        : QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // runs of random length in rows of random density
        for (int y = 0; y < immagine.height(); ++y) {
            int x = 0;
            bool nero = false;
            while (x < immagine.width()) {
                // Every third row has runs of 1 to 4 pixels, the others of 1 to 40. The last run
                // may pass the right edge, so the loop below cuts it there.
                const int corsa = 1 + int(caso() % (y % 3 == 0 ? 4u : 40u));
                for (int i = x; i < std::min(immagine.width(), x + corsa); ++i)
                    immagine.setPixel(i, y, nero == neroZero ? 0 : 1);
                x += corsa;
                nero = !nero;
            }
        }
        documento.NuovaPagina(QSizeF(203, 61));
        documento.Immagine(QRectF(0, 0, 203, 61), immagine);
        immagini << immagine;
    }
    documento.NuovaPagina(QSizeF(203, 61));
    documento.Immagine(QRectF(0, 0, 203, 61), immagini[0]);
    const QString file = Salva(cartella, documento);
    Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-png"), file, file + QStringLiteral(".immagine")});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The third file is the first image drawn again, hence i % 2: 0, 1, 0.
        EXPECT_EQ(PixelDiversi(file, i, immagini[i % 2]), 0);
    }
}

TEST(DocumentoPdf, CopieDellaStessaImmagineEUnaDiversaDiUnPixelTornanoComeSono)
{
    // copies of one picture (as a page background copied in for every page) coded once, one pixel in the last
    // byte of a row apart from them coded on its own
    const QImage base = BiancoConRiga(203, 61, 30, 10, 190);
    // copy() makes new pixel data with its own cache key, so equal pictures cannot be recognised
    // here by the key alone.
    QImage diversa = base.copy();
    // The last pixel of the last row: 202 is 25 * 8 + 2, the last bit in use of its byte. A
    // comparison that left out the partly filled byte would take this picture for the others.
    diversa.setPixel(202, 60, 0);
    const QList<QImage> immagini{base.copy(), base.copy(), diversa, base.copy()};
    CartellaTemporanea cartella;
    DocumentoPdf documento(QStringLiteral("copie"));
    for (const QImage& immagine : immagini) {
        documento.NuovaPagina(QSizeF(203, 61));
        documento.Immagine(QRectF(0, 0, 203, 61), immagine);
    }
    const QString file = Salva(cartella, documento);
    Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-png"), file, file + QStringLiteral(".immagine")});
    for (int i = 0; i < int(immagini.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PixelDiversi(file, i, immagini[i]), 0);
    }
}

TEST(DocumentoPdf, SottolineatoEBarratoSottoESopraLaLinea)
{
    CartellaTemporanea cartella;
    QFont sottolineato = Carattere("Courier New", 20);
    sottolineato.setUnderline(true);
    QFont barrato = Carattere("Courier New", 20);
    barrato.setStrikeOut(true);
    DocumentoPdf documento(QStringLiteral("linee"));
    documento.NuovaPagina(QSizeF(200, 100));
    // Neither text has ink where a line is looked for: M stays on the baseline, above the
    // underline, and the dots stay below the strike.
    documento.Testo(QPointF(10, 10), QStringLiteral("MMMM"), sottolineato, Qt::black);
    documento.Testo(QPointF(10, 50), QStringLiteral("...."), barrato, Qt::black);
    const double ascesa = documento.Ascesa(sottolineato);
    EXPECT_GT(documento.Interlinea(sottolineato), ascesa);
    const QImage disegno = Disegno(Salva(cartella, documento));
    ASSERT_FALSE(disegno.isNull());

    // a row dark from end to end of the four characters (12 points each)
    const auto righePiene = [&](int da, int a) {
        QList<int> righe;
        for (int y = da; y <= a; ++y) {
            bool piena = true;
            // The text runs from 10 to 58. Two points are left out at each end, x from 12 to 55,
            // so that softened line ends do not count.
            for (int x = 12; x < 10 + 48 - 2 && piena; ++x)
                piena = qGray(disegno.pixel(x, y)) < 160;
            if (piena)
                righe << y;
        }
        return righe;
    };
    // Testo takes the top of the text, so the baseline is that point plus the ascent.
    const int linea = int(10 + ascesa);
    EXPECT_FALSE(righePiene(linea, linea + 5).isEmpty()) << "underline below the baseline";
    const int lineaBarrato = int(50 + ascesa);
    EXPECT_FALSE(righePiene(lineaBarrato - int(ascesa / 2), lineaBarrato - 2).isEmpty()) << "strike through the text";
    // The struck text must have no underline as well, so the rows under its baseline hold no full
    // line.
    EXPECT_TRUE(righePiene(lineaBarrato + 3, lineaBarrato + 10).isEmpty());
}

TEST(DocumentoPdf, UnCarattereSenzaContorniTrueTypeVieneSostituito)
{
    CartellaTemporanea cartella;
    QStringList segnalati;
    ErrorReport::setScrittore([&segnalati](const QString& riga) { segnalati << riga; });
    DocumentoPdf documento(QStringLiteral("sostituto"));
    documento.Testo(QPointF(72, 72), QStringLiteral("Bookman"), Carattere("URW Bookman", 12), Qt::black);
    const QString file = Salva(cartella, documento);
    // The writer refers to a local list, so it is taken away before the first ASSERT, which could
    // leave the test early and let the writer outlive the list.
    ErrorReport::setScrittore(nullptr);
    ASSERT_EQ(segnalati.size(), 1);
    EXPECT_TRUE(segnalati[0].contains(QStringLiteral("URW Bookman"))) << qPrintable(segnalati[0]);
    EXPECT_TRUE(Esegui(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("+DejaVuSans ")));
    EXPECT_TRUE(StampanteDiProva::TestoPdf(file).contains(QStringLiteral("Bookman")));
}

// The file without its creation date.
QByteArray SenzaData(QByteArray file)
{
    // Removes from the key to the closing parenthesis, both included: with the key at 100 and the
    // parenthesis at 130, 31 bytes. A file without the key comes back whole. Byte offsets stored
    // in the file are not adjusted, so the result serves for comparison only.
    const qsizetype data = file.indexOf("/CreationDate (");
    return data < 0 ? file : file.remove(data, file.indexOf(')', data) + 1 - data);
}

// A job of one page: a bilevel background and a line of text; the file without its creation date.
QByteArray Lavoro(const QImage& sfondo, const QString& testo)
{
    DocumentoPdf documento(QStringLiteral("lavoro"));
    documento.Immagine(QRectF(0, 0, 595.276, 841.89), sfondo);
    documento.Testo(QPointF(72, 72), testo, Carattere("Courier New", 12), Qt::black);
    // This font has no TrueType outlines to embed, so each job also goes through the substitution
    // and its report.
    documento.Testo(QPointF(72, 144), testo, Carattere("URW Bookman", 12), Qt::black);
    return SenzaData(documento.Chiudi());
}

TEST(DocumentoPdf, OgniLavoroEComeIlPrimoDelProcesso)
{
    const QImage cornice = BiancoConRiga(2480, 3508, 100, 100, 2380);
    QImage altra = cornice;
    // The assignment above shares the pixels; setPixel detaches altra first, so cornice stays as
    // it was.
    altra.setPixel(5, 5, 0);
    QStringList segnalati;
    ErrorReport::setScrittore([&segnalati](const QString& riga) { segnalati << riga; });
    // what this thread makes after other jobs against what a new thread makes first; the stand-in face reported
    // by each
    for (const auto& [sfondo, testo] : {std::pair{cornice, QStringLiteral("Uno")}, {cornice, QStringLiteral("Due")},
                                        {altra, QStringLiteral("Uno")}, {cornice, QStringLiteral("Uno")}}) {
        SCOPED_TRACE(testo.toStdString());
        const QByteArray dopo = Lavoro(sfondo, testo);
        QByteArray primo;
        // A new thread starts with nothing kept per thread. Joined at once, it never runs beside
        // this one, so primo and the list of reports need no lock.
        std::thread([&] { primo = Lavoro(sfondo, testo); }).join();
        EXPECT_EQ(dopo, primo);
        // One report from each of the two jobs: a substitution remembered from an earlier job must
        // still be reported. The list is emptied for the next round.
        EXPECT_EQ(segnalati.size(), 2);
        segnalati.clear();
    }
    ErrorReport::setScrittore(nullptr);
}

// Pages each with a grey image that does not deflate and a line of text: handed to an output in parts as the
// pages close, the parts make the file the document makes whole; an output that fails is handed nothing more.
TEST(DocumentoPdf, LUscitaRiceveAPartiIlFileIntero)
{
    std::mt19937 caso(7);
    std::vector<QImage> immagini;
    for (int p = 0; p < 12; ++p) {
        QImage immagine(300, 300, QImage::Format_Grayscale8);
        // Random bytes stay at about their full size when deflated: 90,000 for a page, over a
        // million for the twelve, enough for parts to go out while drawing.
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 0; x < immagine.width(); ++x)
                immagine.scanLine(y)[x] = uchar(caso());
        immagini.push_back(immagine);
    }
    const auto disegna = [&](DocumentoPdf& documento) {
        for (size_t p = 0; p < immagini.size(); ++p) {
            // The first page is left for Immagine to open, the others are opened here; all three
            // documents are drawn by this same code, so their files can be compared.
            if (p > 0)
                documento.NuovaPagina(QSizeF(595.276, 841.89));
            documento.Immagine(QRectF(72, 72, 300, 300), immagini[p]);
            documento.Testo(QPointF(72, 400), QStringLiteral("Pagina %1").arg(p + 1), Carattere("Courier New", 12),
                            Qt::black);
        }
    };
    DocumentoPdf intero(QStringLiteral("parti"));
    disegna(intero);
    const QByteArray atteso = SenzaData(intero.Chiudi());

    QByteArrayList parti;
    DocumentoPdf aParti(QStringLiteral("parti"), [&parti](const QByteArray& parte) {
        parti << parte;
        return true;
    });
    disegna(aParti);
    // Counted before ChiudiInUscita, so these parts can only come from the drawing.
    EXPECT_GE(parti.size(), 1) << "parts go out before the end";
    ASSERT_TRUE(aParti.ChiudiInUscita());
    // The date is cut after joining, as it could lie across two parts.
    EXPECT_EQ(SenzaData(parti.join()), atteso);

    int consegne = 0;
    DocumentoPdf fallito(QStringLiteral("parti"), [&consegne](const QByteArray&) {
        ++consegne;
        return false;
    });
    disegna(fallito);
    EXPECT_FALSE(fallito.ChiudiInUscita());
    // The first refusal is final: the pages that follow and the closing hand over nothing more,
    // yet the closing still returns false.
    EXPECT_EQ(consegne, 1);
}

// Long and short pages in turn: each page, deflated while the next is drawn into the room of the one before, shows
// its own lines and nothing of another page's.
TEST(DocumentoPdf, OgniPaginaMostraSoloLeSueRighe)
{
    CartellaTemporanea cartella;
    DocumentoPdf documento(QStringLiteral("pagine"));
    // A page of 2 rows after one of 40 is the telling case: rows left in the reused room would
    // show up on it. The longest page ends at 36 + 18 * 39 = 738, still on the sheet.
    const auto righe = [](int pagina) { return pagina % 2 ? 40 : 2; };
    constexpr int pagine = 7;
    for (int p = 1; p <= pagine; ++p) {
        if (p > 1)
            documento.NuovaPagina(QSizeF(595.276, 841.89));
        for (int r = 0; r < righe(p); ++r)
            documento.Testo(QPointF(36, 36 + 18 * r), QStringLiteral("P%1R%2").arg(p).arg(r),
                            Carattere("Courier New", 12), Qt::black);
    }
    const QString file = Salva(cartella, documento);
    for (int p = 1; p <= pagine; ++p) {
        SCOPED_TRACE(p);
        const QString numero = QString::number(p);
        // Only page p is read, in drawing order. The labels have no blanks, so each row gives one
        // piece: page 2 must give P2R0 and P2R1 and nothing else. Empty pieces at the ends are
        // dropped.
        QStringList lette = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-f"), numero, QStringLiteral("-l"),
                                                                  numero, QStringLiteral("-raw"), file,
                                                                  QStringLiteral("-")})
                                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QStringList attese;
        for (int r = 0; r < righe(p); ++r)
            attese << QStringLiteral("P%1R%2").arg(p).arg(r);
        EXPECT_EQ(lette, attese);
    }
}

} // namespace
