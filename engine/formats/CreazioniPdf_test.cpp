/*
 * Prints pages to real PDF files and reads them back with poppler's command line tools, so
 * position, font, size and weight are checked as they stand in the finished file. The fixture
 * links an engine, a document and a page format with four distinct fonts; Stampa draws one page
 * for each entry array and returns the words found on each page. PuntiX and PuntiY turn format
 * twips into the PDF points to expect. Some tests look past the file, at the font left on the
 * print control, at event handling or at the log and error reports.
 */
#include "engine/formats/CreazioniPdf.h"

#include "common/ErrorReport.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/CupsPrintControl.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The engine-internal setters the test needs, reached through an explicit instantiation.
template <typename Etichetta, typename Etichetta::Tipo Membro>
struct Accesso {
    // An explicit instantiation may name a private member, as access is not checked there.
    // Instantiating the template defines this friend, which returns the member pointer held in the
    // template argument.
    friend typename Etichetta::Tipo Campo(Etichetta) { return Membro; }
};
// With Firma a function type this is a pointer to member function, for example void
// (ObjPaginaDocumento::*)(qint32).
template <typename Classe, typename Firma>
using Membro = Firma Classe::*;

// The tag declares Campo as its friend, so argument-dependent lookup finds it from Campo(Nome{});
// instantiating Accesso then supplies the body. A test calls the setter as
// (object->*Campo(Nome{}))(value).
#define PDF_MEMBRO(Nome, Classe, Firma, membro) \
    struct Nome {                               \
        using Tipo = Membro<Classe, Firma>;     \
        friend Tipo Campo(Nome);                \
    };                                          \
    template struct Accesso<Nome, &Classe::membro>;

// Each signature has to match the setter's declaration, or the build stops here.
PDF_MEMBRO(CollegaDocumento, ObjDocumento, void(std::weak_ptr<MotoreDocumenti>), setContainer_ObjVelmora)
PDF_MEMBRO(AggiungiPagina, ColPagineDocumento, void(const std::shared_ptr<ObjPaginaDocumento>&), AddPagina)
PDF_MEMBRO(NumeroPagina, ObjPaginaDocumento, void(qint32), setNumeroPagina)
PDF_MEMBRO(FormatoPagina, ObjPaginaDocumento, void(std::shared_ptr<ObjFormatoPagina>), setFormatoPagina)
PDF_MEMBRO(ContatoreVisibile, CContatorePagina, void(bool), setVisibile)
PDF_MEMBRO(ContatoreCaption, CContatorePagina, void(const QString&), setCaption)
PDF_MEMBRO(ContatoreSinistro, CContatorePagina, void(qint32), setMargineSinistro)
PDF_MEMBRO(ContatoreSuperiore, CContatorePagina, void(qint32), setMargineSuperiore)
#undef PDF_MEMBRO

QString Voce(int posizione, int tipo, int fine, const QString& argomento = QString())
{
    // Testo(1440, "N.123") gives 01440, 02 and 02160 and then the text, as 1440 + 144 * 5 = 2160.
    // The argument is appended after the arg calls, so a percent sign with a digit in it is not
    // taken for a placeholder.
    return QStringLiteral("%1%2%3").arg(posizione, 5, 10, QLatin1Char('0')).arg(tipo, 2, 10, QLatin1Char('0'))
               .arg(fine, 5, 10, QLatin1Char('0'))
           + argomento;
}
QString Riga(int y) { return Voce(y, 4, 0); }
// The end column assumes 144 twips a character; the drawing does not read it, so the real width of
// the text need not agree.
QString Testo(int x, const QString& testo) { return Voce(x, 2, x + 144 * int(testo.size()), testo); }
QString Comando(const QString& marcatore) { return Voce(0, 1, 0, marcatore); }

QFont Carattere(const char* nome, double punti, bool grassetto = false, bool italico = false)
{
    QFont font(QString::fromLatin1(nome));
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    font.setItalic(italico);
    return font;
}

// One word as poppler finds it: the box in PDF points from the page's top-left corner, and its font.
struct Parola {
    QString testo;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString font;
    double punti = 0;
    // The style flags stay false, and font empty, when no text line is found to hold the word.
    bool grassetto = false;
    bool italico = false;
};

// The words of each page (pdftotext -bbox) with the font of their text line (pdftohtml -xml), without the tag
// of a subset.
QList<QList<Parola>> LeggiPdf(const QString& file)
{
    QList<QList<Parola>> pagine;
    const QString bbox =
        StampanteDiProva::Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const QRegularExpression parolaRe(QStringLiteral(
        R"RE(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)RE"));
    for (auto it = parolaRe.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        // A page tag opens a new list even if no word follows, so a blank page still counts and
        // the list index matches the page.
        if (m.captured(0) == QLatin1String("<page ")) {
            pagine.append(QList<Parola>());
            continue;
        }
        Parola parola;
        parola.testo = m.captured(5);
        parola.xMin = m.captured(1).toDouble();
        parola.yMin = m.captured(2).toDouble();
        parola.xMax = m.captured(3).toDouble();
        parola.yMax = m.captured(4).toDouble();
        pagine.last().append(parola);
    }

    // pdftohtml gives one font per text line: a word takes the font of the line that holds it
    const QString xml = StampanteDiProva::Esegui(QStringLiteral("pdftohtml"),
                               {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-q"), file});
    // Three alternatives in one pattern keep the order of the output: group 1 is filled for a
    // page, 2 to 4 for a font, 5 to 10 for a text line, and the loop tells them apart by that.
    const QRegularExpression voceRe(QStringLiteral(R"RE(<page number="(\d+)")RE"
                                                   R"RE(|<fontspec id="(\d+)" size="([-\d.]+)" family="([^"]*)")RE"
                                                   R"RE(|<text top="([-\d]+)" left="([-\d]+)" width="(\d+)")RE"
                                                   R"RE( height="(\d+)" font="(\d+)">(.*)</text>)RE"));
    // Fonts by id, kept across pages so that a later page can use a font declared on an earlier
    // one.
    QMap<QString, QPair<QString, double>> fonts;
    int pagina = -1;
    for (auto it = voceRe.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pagina = m.captured(1).toInt() - 1;
        } else if (!m.captured(2).isEmpty()) {
            // an embedded subset is named "ABCDEF+Name"
            QString famiglia = m.captured(4);
            famiglia.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
            fonts.insert(m.captured(2), {famiglia, m.captured(3).toDouble()});
        } else if (pagina >= 0 && pagina < pagine.size()) {
            // At zoom 1 these are PDF points, the unit of the word boxes.
            const double top = m.captured(5).toDouble();
            const double left = m.captured(6).toDouble();
            const double right = left + m.captured(7).toDouble();
            const double bottom = top + m.captured(8).toDouble();
            const auto font = fonts.value(m.captured(9));
            for (Parola& p : pagine[pagina]) {
                const double centroY = (p.yMin + p.yMax) / 2;
                // The line boxes are whole numbers, hence one point of play at the sides. In
                // height the middle of the word is enough, so the two boxes need not be equally
                // tall. If two lines hold the word, the later one wins.
                if (p.xMin >= left - 1 && p.xMax <= right + 1 && centroY >= top && centroY <= bottom) {
                    p.font = font.first;
                    p.punti = font.second;
                    // The style tags are looked for in the whole line, so a line of mixed weights
                    // marks all its words bold.
                    p.grassetto = m.captured(10).contains(QLatin1String("<b>"));
                    p.italico = m.captured(10).contains(QLatin1String("<i>"));
                }
            }
        }
    }
    return pagine;
}

// Gives the first word equal to testo, or nullptr. The pointer goes into parole, so the list must
// outlive it.
const Parola* Trova(const QList<Parola>& parole, const QString& testo)
{
    for (const Parola& p : parole)
        if (p.testo == testo)
            return &p;
    return nullptr;
}

const QString nomePdf = QStringLiteral("Velmora PDF");

class PaginaPdfProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both links are needed: the drawing finds the engine through the page and takes the
        // markers from the engine.
        ProvaObjVelmora::setComandiCaratteri(motore.engine, comandi);
        (documento.get()->*Campo(CollegaDocumento{}))(ProvaObjVelmora::LegameDocumenti(&motore.engine));

        // Four different combinations of family, size and style, so that the font found in the PDF
        // tells which mode printed the word.
        formato->setFontDecimi(Carattere("Courier New", 12));
        formato->setFontCompresso(Carattere("Arial", 8));
        formato->setFontDodicesimi(Carattere("Times New Roman", 10, false, true));
        formato->setFontDoppiaAltezza(Carattere("Courier New", 24, true));
        formato->setMargineSinistro(300);
        formato->setMargineSuperiore(400);

        // In twips this image is larger than the page, so the scale is not 1 and a position left
        // unscaled would fail the checks.
        Immagine(1728, 2444);
        QDir(motore.path()).mkpath(QStringLiteral("Pdf"));
        controllo.setPdfPrinter(nomePdf, motore.cartella.file(QStringLiteral("Pdf")));
        ASSERT_TRUE(StampanteDiProva::Seleziona(controllo, nomePdf));
    }

    void Immagine(int larghezza, int altezza)
    {
        larghezzaImmagine = larghezza;
        altezzaImmagine = altezza;
        leadMain.CreaBitmap(larghezza, altezza, 1);
    }

    void Contatore(bool visibile, const QString& caption, qint32 sinistro, qint32 superiore, const QFont& font)
    {
        CContatorePagina* c = formato->ContatorePagina();
        (c->*Campo(ContatoreVisibile{}))(visibile);
        (c->*Campo(ContatoreCaption{}))(caption);
        (c->*Campo(ContatoreSinistro{}))(sinistro);
        (c->*Campo(ContatoreSuperiore{}))(superiore);
        c->setFont(font);
    }

    // Pages of the format up to numero; the first one.
    ObjPaginaDocumento& AggiungiPagine(int numero)
    {
        // Adds just the pages still to come, so it can be called again. The pages share one
        // format, and a change to it reaches all of them. numero must be at least 1 for page 0 of
        // the list to exist.
        ColPagineDocumento* pagine = documento->Pagine();
        for (int n = pagine->CountPagine() + 1; n <= numero; ++n) {
            auto pagina = std::make_shared<ObjPaginaDocumento>();
            (pagina.get()->*Campo(NumeroPagina{}))(n);
            (pagina.get()->*Campo(FormatoPagina{}))(formato);
            (pagine->*Campo(AggiungiPagina{}))(pagina);
        }
        return *pagine->ItemPagina(0);
    }

    // The document gets as many pages as given (at least numeroPagine); each array is drawn on its page as the
    // PDF creation does: the page image over the whole page, then the text layer.
    QList<QList<Parola>> Stampa(const QList<QStringList>& array, int numeroPagine = 0)
    {
        AggiungiPagine(std::max<int>(numeroPagine, array.size()));
        ColPagineDocumento* pagine = documento->Pagine();
        // The job name becomes the name of the file read at the end, 0001.pdf.
        controllo.setJobName(QStringLiteral("0001"));
        controllo.StartDoc();
        EXPECT_EQ(controllo.ErrorCode(), 0);
        for (int i = 0; i < array.size(); ++i) {
            // StartDoc already opens the first page.
            if (i > 0)
                controllo.NewPage();
            controllo.DrawImage(QRect(0, 0, controllo.PageWidth(), controllo.PageHeight()), leadMain.ImmagineBitmap());
            CreazioniPdf::CreaPaginaPdf(*pagine->ItemPagina(i), array[i], controllo, leadMain);
        }
        controllo.EndDoc();
        EXPECT_EQ(controllo.ErrorCode(), 0);
        return LeggiPdf(motore.cartella.file(QStringLiteral("Pdf/0001.pdf")));
    }

    // Format twips to PDF points, through the scale between the page image and the page.
    double PuntiX(double twips) const
    {
        // Image twips over page twips, the factor the drawing works with; dividing by 20 then
        // gives points. At a factor of 1, 300 twips come to 15 points.
        const double fattore = larghezzaImmagine * 15.0 / (controllo.PageWidth() * 1440.0 / controllo.Resolution());
        return twips / fattore / 20.0;
    }
    double PuntiY(double twips) const
    {
        const double fattore = altezzaImmagine * 15.0 / (controllo.PageHeight() * 1440.0 / controllo.Resolution());
        return twips / fattore / 20.0;
    }
    double Scala() const { return PuntiX(20.0); }   // points of the page per point of the format

    int larghezzaImmagine = 0;
    int altezzaImmagine = 0;

    // Declared before the document and the print control and so destroyed after them; the document
    // is linked to this engine, and the PDF goes into its folder.
    MotoreFormatiProva motore;
    std::shared_ptr<CComandiCaratteri> comandi = std::make_shared<CComandiCaratteri>();
    std::shared_ptr<ObjDocumento> documento = std::make_shared<ObjDocumento>();
    std::shared_ptr<ObjFormatoPagina> formato = std::make_shared<ObjFormatoPagina>();
    ControlloImmagine leadMain;
    CupsPrintControl controllo;
};

TEST_F(PaginaPdfProva, IlTestoDelleRigheStaDoveLoMettonoPosizioniEMargini)
{
    // The format adds 300 across and 400 down: "N.123" is expected at 1740 and 400, "Totale" at
    // 1020 and 880. The empty last entry stands for a spare slot and must not disturb the page.
    const QStringList array = {Riga(0),   Testo(0, QStringLiteral("Fattura")), Testo(1440, QStringLiteral("N.123")),
                               Riga(480), Testo(720, QStringLiteral("Totale")), QString()};
    const auto pagine = Stampa({array});
    ASSERT_EQ(pagine.size(), 1);
    struct Atteso {
        const char* testo;
        int x, y;
    };
    for (const Atteso& a : {Atteso{"Fattura", 0, 0}, Atteso{"N.123", 1440, 0}, Atteso{"Totale", 720, 480}}) {
        SCOPED_TRACE(a.testo);
        const Parola* p = Trova(pagine[0], QString::fromLatin1(a.testo));
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->xMin, PuntiX(a.x + 300), 1.0);
        EXPECT_NEAR(p->yMin, PuntiY(a.y + 400), 1.5);
        // Courier New is asked for and font matching supplies Liberation Mono, so the expected
        // names depend on the installed fonts.
        EXPECT_EQ(p->font, QStringLiteral("LiberationMono"));
        EXPECT_NEAR(p->punti, 12 * Scala(), 0.6);
    }
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CreaPaginaPdf> Entra")));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CreaPaginaPdf> Esce")));
}

TEST_F(PaginaPdfProva, SoloTestoERigheDisegnano)
{
    // a run before any row is at y 0; bar code, image and rotation entries (in the page image) draw no text
    const QStringList array = {Testo(0, QStringLiteral("Prima")),
                               Voce(0, 3, 0, QStringLiteral("01000100010001000001100CODICE")),
                               Riga(960),
                               Voce(0, 5, 0, QStringLiteral("0100010001000100000000009FOTO.TIF")),
                               Voce(0, 6, 0, QStringLiteral("09000")),
                               Voce(0, 7, 0, QStringLiteral("Ignoto")),
                               QStringLiteral("abcde02xxxxxNonNumerico"),
                               Testo(0, QStringLiteral("Dopo"))};
    // "abcde02xxxxx" carries the text kind but no readable position, so the entry is dropped as a
    // whole; kind 07 is unknown and draws nothing.
    const auto pagine = Stampa({array});
    ASSERT_EQ(pagine.size(), 1);
    QStringList parole;
    for (const Parola& p : pagine[0])
        parole << p.testo;
    parole.sort();
    EXPECT_EQ(parole, QStringList({QStringLiteral("Dopo"), QStringLiteral("Prima")}));
    const Parola* prima = Trova(pagine[0], QStringLiteral("Prima"));
    ASSERT_NE(prima, nullptr);
    EXPECT_NEAR(prima->xMin, PuntiX(300), 1.0);
    // The margin of 400 comes in with a row entry, so before the first one y is 0 and not
    // PuntiY(400).
    EXPECT_NEAR(prima->yMin, 0.0, 1.0);
    const Parola* dopo = Trova(pagine[0], QStringLiteral("Dopo"));
    ASSERT_NE(dopo, nullptr);
    EXPECT_NEAR(dopo->yMin, PuntiY(960 + 400), 1.5);
}

TEST_F(PaginaPdfProva, PosizioniNegativeConIMarginiVannoAZero)
{
    formato->setMargineSinistro(-2000);
    formato->setMargineSuperiore(-2000);
    // 100 - 2000 and 0 - 2000 are negative and go to 0, while 4100 - 2000 = 2100 and 4400 - 2000 =
    // 2400 stay: the limit acts on the sum, not on the margin.
    const QStringList array = {Riga(0), Testo(100, QStringLiteral("Angolo")), Riga(4400),
                               Testo(4100, QStringLiteral("Dentro"))};
    const auto pagine = Stampa({array});
    ASSERT_EQ(pagine.size(), 1);
    const Parola* angolo = Trova(pagine[0], QStringLiteral("Angolo"));
    ASSERT_NE(angolo, nullptr);
    EXPECT_NEAR(angolo->xMin, 0.0, 1.0);
    EXPECT_NEAR(angolo->yMin, 0.0, 1.0);
    const Parola* dentro = Trova(pagine[0], QStringLiteral("Dentro"));
    ASSERT_NE(dentro, nullptr);
    EXPECT_NEAR(dentro->xMin, PuntiX(2100), 1.0);
    EXPECT_NEAR(dentro->yMin, PuntiY(2400), 1.5);
}

// The markers are applied in order after the row entry; the fields from font on describe the word
// printed after them.
struct CasoComandi {
    const char* nome;
    QStringList marcatori;
    const char* font;
    double punti;
    bool grassetto;
    bool italico;
};

TEST_F(PaginaPdfProva, IComandiCambianoIlCarattereComeIlFormatoDice)
{
    // a page image as wide as the page: format points are page points
    Immagine(794, 1123);
    // One of these two modes has a plain font, the other a bold one, which shows that a bold
    // marker neither adds nor removes weight there.
    formato->setIgnoraComandiGrassettoCompresso(true);
    formato->setIgnoraComandiGrassettoDoppiaAltezza(true);
    const CComandiCaratteri& c = *comandi;
    // Where markers follow one another, the later acts on what the earlier left: bold then
    // twelfths gives the twelfths font without bold, double height then the end of twelfths gives
    // tenths.
    const QList<CasoComandi> casi = {
        {"nessun comando", {}, "LiberationMono", 12, false, false},
        {"grassetto", {c.AttivazioneGrassetto()}, "LiberationMono", 12, true, false},
        {"grassetto spento", {c.AttivazioneGrassetto(), c.DisattivazioneGrassetto()}, "LiberationMono", 12, false,
         false},
        {"italico", {c.AttivazioneItalico()}, "LiberationMono", 12, false, true},
        {"italico spento", {c.AttivazioneItalico(), c.DisattivazioneItalico()}, "LiberationMono", 12, false, false},
        {"compresso", {c.AttivazioneCompresso()}, "LiberationSans", 8, false, false},
        {"dodicesimi col corsivo del suo carattere", {c.AttivazioneDodicesimi()}, "LiberationSerif", 10, false, true},
        {"doppia altezza", {c.AttivazioneDoppiaAltezza()}, "LiberationMono", 24, true, false},
        {"qualunque spegnimento torna ai decimi", {c.AttivazioneDoppiaAltezza(), c.DisattivazioneDodicesimi()},
         "LiberationMono", 12, false, false},
        {"il grassetto non sopravvive al cambio di modo",
         {c.AttivazioneGrassetto(), c.AttivazioneDodicesimi()}, "LiberationSerif", 10, false, true},
        {"nel modo che ignora il grassetto resta quello del carattere",
         {c.AttivazioneCompresso(), c.AttivazioneGrassetto()}, "LiberationSans", 8, false, false},
        {"e non lo toglie", {c.AttivazioneDoppiaAltezza(), c.DisattivazioneGrassetto()}, "LiberationMono", 24, true,
         false},
        {"il corsivo agisce anche dove il grassetto è ignorato", {c.AttivazioneCompresso(), c.AttivazioneItalico()},
         "LiberationSans", 8, false, true},
        {"compresso, grassetto, fine compresso: i decimi col loro grassetto",
         {c.AttivazioneCompresso(), c.AttivazioneGrassetto(), c.DisattivazioneCompresso()}, "LiberationMono", 12,
         false, false},
        {"un marcatore con altre maiuscole non vale", {c.AttivazioneGrassetto().toLower()}, "LiberationMono", 12,
         false, false},
        {"sottolineato e barrato lasciano il carattere", {c.AttivazioneSottolineato(), c.AttivazioneBarrato()},
         "LiberationMono", 12, false, false},
    };
    QList<QStringList> array;
    // Each case has a page of its own; as a page begins in tenths, no case inherits a font from
    // the one before.
    for (const CasoComandi& caso : casi) {
        QStringList voci = {Riga(0)};
        for (const QString& marcatore : caso.marcatori)
            voci << Comando(marcatore);
        voci << Testo(0, QStringLiteral("Parola"));
        array << voci;
    }
    const auto pagine = Stampa(array);
    ASSERT_EQ(pagine.size(), casi.size());
    for (int i = 0; i < casi.size(); ++i) {
        const CasoComandi& caso = casi[i];
        SCOPED_TRACE(caso.nome);
        const Parola* p = Trova(pagine[i], QStringLiteral("Parola"));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->font, QString::fromLatin1(caso.font));
        EXPECT_NEAR(p->punti, caso.punti, 0.6);
        EXPECT_EQ(p->grassetto, caso.grassetto);
        EXPECT_EQ(p->italico, caso.italico);
        EXPECT_NEAR(p->xMin, PuntiX(300), 1.0);
    }
}

TEST_F(PaginaPdfProva, IlControlloTieneLUltimoCarattereImpostato)
{
    const CComandiCaratteri& c = *comandi;
    // The document is opened by hand instead of through Stampa, so that the control's font can be
    // read between two drawings.
    controllo.setJobName(QStringLiteral("0001"));
    controllo.StartDoc();
    ASSERT_EQ(controllo.ErrorCode(), 0);
    ObjPaginaDocumento& pagina = AggiungiPagine(1);
    const QStringList array = {Riga(0), Comando(c.AttivazioneSottolineato()), Comando(c.AttivazioneBarrato()),
                               Testo(0, QStringLiteral("Linee"))};
    CreazioniPdf::CreaPaginaPdf(pagina, array, controllo, leadMain);
    const QFont font = controllo.Font();
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_NEAR(font.pointSizeF(), 12 * Scala(), 0.01);
    // Here underline is switched off by its marker, but strike-out has none: it must go because
    // the drawing starts over from the tenths font.
    CreazioniPdf::CreaPaginaPdf(pagina, {Riga(0), Comando(c.DisattivazioneSottolineato())}, controllo, leadMain);
    EXPECT_FALSE(controllo.Font().underline());
    EXPECT_FALSE(controllo.Font().strikeOut()) << "every page starts from the tenths font's attributes";
    controllo.EndDoc();
}

struct CasoContatore {
    const char* nome;
    bool visibile;
    const char* caption;
    QStringList parole;
};

class ContatorePdf : public PaginaPdfProva, public ::testing::WithParamInterface<CasoContatore> {};

TEST_P(ContatorePdf, IlContatoreSiScriveAiSuoiMarginiColSuoCarattere)
{
    const CasoContatore& caso = GetParam();
    // Margins of 1440 and 720 twips divided by 20 give the 72 and 36 points checked below; the
    // image scale, not 1 here, would move them if it were applied.
    Contatore(caso.visibile, QString::fromUtf8(caso.caption), 1440, 720, Carattere("Arial", 8, true));
    // page 2 of 5, with only the spare element in its array
    const auto pagine = Stampa({{QString()}, {QString()}}, 5);
    // The second page is read, so %p must give 2, while %pt gives the document's 5 pages and not
    // the 2 drawn.
    ASSERT_EQ(pagine.size(), 2);
    QStringList parole;
    for (const Parola& p : pagine[1])
        parole << p.testo;
    EXPECT_EQ(parole, caso.parole);
    if (caso.parole.isEmpty())
        return;
    const Parola& prima = pagine[1].first();
    // the counter's margins are page twips and its size is points of the page: no scale applies
    EXPECT_NEAR(prima.xMin, 72.0, 1.0);
    EXPECT_NEAR(prima.yMin, 36.0, 1.5);
    EXPECT_EQ(prima.font, QStringLiteral("LiberationSans"));
    EXPECT_NEAR(prima.punti, 8.0, 0.6);
    EXPECT_TRUE(prima.grassetto);
}

// The function at the end names each test after nome, which has to be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casi, ContatorePdf,
    ::testing::Values(
        CasoContatore{"pagina_di", true, "  Pagina %p di %pt  ", {"Pagina", "2", "di", "5"}},
        CasoContatore{"attaccati", true, "Pag.%p/%pt", {"Pag.2/5"}},
        CasoContatore{"senza_segnaposti", true, "Foglio fisso", {"Foglio", "fisso"}},
        CasoContatore{"solo_spazi", true, "    ", {}},
        CasoContatore{"non_visibile", false, "Pagina %p", {}}),
    [](const ::testing::TestParamInfo<CasoContatore>& info) { return std::string(info.param.nome); });

TEST_F(PaginaPdfProva, InModoAsincronoLasciaPassareGliEventi)
{
    for (const bool asincrono : {false, true}) {
        SCOPED_TRACE(asincrono);
        motore.engine.setModoAsincrono(asincrono);
        bool eseguito = false;
        // Queued, so the call waits until events are processed; in asynchronous mode that happens
        // during the drawing.
        QMetaObject::invokeMethod(&motore.engine, [&eseguito] { eseguito = true; }, Qt::QueuedConnection);
        Stampa({{Riga(0), Testo(0, QStringLiteral("Evento"))}});
        EXPECT_EQ(eseguito, asincrono);
        // In the synchronous round the call is still waiting. It has to be delivered while
        // eseguito exists, as the lambda writes to it.
        QCoreApplication::processEvents();
        EXPECT_TRUE(eseguito);
    }
}

TEST_F(PaginaPdfProva, UnImmagineVuotaFermaIlDisegnoELoSegnala)
{
    QStringList segnalati;
    // The writer refers to the local list, so it is taken out again before the list goes out of
    // scope.
    ErrorReport::setScrittore([&segnalati](const QString& riga) { segnalati << riga; });
    // An image without size allows no scale: the constructor raises error 11 before an entry is
    // read.
    leadMain.Libera();
    const auto pagine = Stampa({{Riga(0), Testo(0, QStringLiteral("Niente"))}});
    ErrorReport::setScrittore(nullptr);
    ASSERT_EQ(pagine.size(), 1);
    // The page itself exists, as opening and closing it is not the drawing's task, but it holds no
    // word.
    EXPECT_TRUE(pagine[0].isEmpty());
    ASSERT_EQ(segnalati.size(), 1);
    EXPECT_TRUE(segnalati[0].startsWith(QStringLiteral("CreazioniPdf.CreaPaginaPdf: errore 11 ")))
        << qPrintable(segnalati[0]);
    // The first line is logged ahead of the size check, the second after the whole drawing.
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CreaPaginaPdf> Entra")));
    EXPECT_FALSE(motore.HaRiga(QStringLiteral("CreaPaginaPdf> Esce")));
}

} // namespace
