/*
 * Drives CupsPrintControl as a caller would, mainly with its PDF printer, and then looks at what
 * ended up on disk. The fixture gives each test its own folder and a control with the PDF printer
 * already selected; a test sets the job name, runs StartDoc to EndDoc or AbortDoc, and reads back
 * the error code, the folder and the finished PDF through the helpers in StampanteDiProva. The
 * last test uses a bare control with no printer selected, to check the error codes of calls made
 * out of place.
 */
#include "platform/print/CupsPrintControl.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString nomePdf = QStringLiteral("Velmora PDF di prova");

class StampantePdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The PDF printer is set up first, because Seleziona looks for it by the name given here.
        controllo.setPdfPrinter(nomePdf, cartella.path());
        ASSERT_TRUE(StampanteDiProva::Seleziona(controllo, nomePdf));
    }

    // Hidden files are listed as well, so a temporary file with a leading dot would also make the
    // folder count as not empty.
    QStringList FileNellaCartella() const { return QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden); }

    CartellaTemporanea cartella;
    CupsPrintControl controllo;
};

TEST_F(StampantePdf, EElencataTraLeStampantiESiSceglieSenzaMaiuscole)
{
    CupsPrintControl altro;
    altro.setPdfPrinter(nomePdf, cartella.path());
    bool trovata = false;
    const int quante = altro.PrinterCount();
    // Printer numbers are 1-based, so the loop runs from 1 up to and including the count.
    for (int i = 1; i <= quante; ++i)
        trovata = trovata || altro.PrinterName(i) == nomePdf;
    EXPECT_TRUE(trovata);
    // The name is asked for in capitals to show that the lookup ignores case.
    const auto stato = altro.StatoStampante(nomePdf.toUpper());
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->Stato, PrinterState::Pronta);
    EXPECT_EQ(stato->LavoriInCoda, 0);
}

TEST_F(StampantePdf, ScriveIlFileColNomeDelLavoroConPagineETesto)
{
    controllo.setJobName(QStringLiteral("0123"));
    controllo.setOrientation(1);
    controllo.StartDoc();
    ASSERT_EQ(controllo.ErrorCode(), 0);
    EXPECT_EQ(controllo.CurrentPage(), 1);
    controllo.DrawText(300, 300, QStringLiteral("Prima pagina"), Qt::black);
    // The orientation takes effect at the next NewPage: page 1 stays portrait, page 2 comes out
    // landscape, and the change back further down applies to page 3.
    controllo.setOrientation(2);
    controllo.NewPage();
    EXPECT_EQ(controllo.CurrentPage(), 2);
    EXPECT_GT(controllo.PageWidth(), controllo.PageHeight());
    controllo.DrawText(300, 300, QStringLiteral("Seconda pagina"), Qt::black);
    controllo.setOrientation(1);
    controllo.NewPage();
    controllo.DrawText(300, 300, QStringLiteral("Terza pagina"), Qt::black);
    EXPECT_TRUE(FileNellaCartella().isEmpty()) << "nothing is written before the end";
    controllo.EndDoc();
    ASSERT_EQ(controllo.ErrorCode(), 0);

    EXPECT_EQ(FileNellaCartella(), QStringList{QStringLiteral("0123.pdf")});
    const QString file = cartella.file(QStringLiteral("0123.pdf"));
    EXPECT_EQ(StampanteDiProva::PaginePdf(file), 3);
    EXPECT_TRUE(StampanteDiProva::InfoPdf(file, QStringLiteral("size"), 1).contains(QStringLiteral("(A4)")));
    // Sizes are in points: A4 is 210 x 297 mm, which at 72 points to 25.4 mm gives 595 x 842, and
    // landscape swaps the two.
    EXPECT_TRUE(StampanteDiProva::InfoPdf(file, QStringLiteral("size"), 2).startsWith(QStringLiteral("842 x 595")));
    EXPECT_TRUE(StampanteDiProva::InfoPdf(file, QStringLiteral("size"), 3).startsWith(QStringLiteral("595 x 842")));
    const QString testo = StampanteDiProva::TestoPdf(file);
    EXPECT_TRUE(testo.contains(QStringLiteral("Prima pagina")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Seconda pagina")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Terza pagina")));
}

TEST_F(StampantePdf, IlTestoStampatoScendeDiUnaRigaEDrawTextVaDoveDetto)
{
    controllo.setJobName(QStringLiteral("righe"));
    controllo.StartDoc();
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(12);
    controllo.setFont(font);
    controllo.setCurrentX(300);     // an inch at 300 dpi
    controllo.setCurrentY(600);
    controllo.PrintText(QStringLiteral("Prima"));
    const double dopoUna = controllo.CurrentY();
    controllo.PrintText(QStringLiteral("Seconda"));
    // Both lines must move the position down by the same amount, whatever the exact line height of
    // the font is.
    EXPECT_NEAR(controllo.CurrentY() - dopoUna, dopoUna - 600, 1e-6);
    // The expected height is 12 x 1.13 = 13.56 points, or 56.5 pixels at 300 dpi; the tolerance of
    // 3 pixels leaves room for the metrics of the font actually found.
    EXPECT_NEAR(dopoUna - 600, 12 * 1.13 * 300 / 72, 3.0) << "one line of a 12 point font";
    controllo.DrawText(600, 1200, QStringLiteral("Altrove"), Qt::red);
    EXPECT_EQ(controllo.CurrentY(), dopoUna + (dopoUna - 600)) << "DrawText leaves the position";
    controllo.EndDoc();
    ASSERT_EQ(controllo.ErrorCode(), 0);
    // pdftotext with -bbox gives the box of each word in points from the top-left corner, so
    // positions can be compared and not just the text.
    const QString bbox = StampanteDiProva::Esegui(QStringLiteral("pdftotext"),
                                                  {QStringLiteral("-bbox"), cartella.file(QStringLiteral("righe.pdf")),
                                                   QStringLiteral("-")});
    // Pixels become points by 72 / 300: x 300 gives 72, y 600 gives 144, and 600, 1200 gives 144,
    // 288. "Seconda" lies one measured line lower, about 13.56 points.
    for (const auto& [parola, x, y] : {std::tuple{"Prima", 72.0, 144.0}, std::tuple{"Seconda", 72.0, 144.0 + (dopoUna - 600) * 72 / 300},
                                       std::tuple{"Altrove", 144.0, 288.0}}) {
        SCOPED_TRACE(parola);
        // The two captures are the left and top edges of the word; the right and bottom ones are
        // skipped.
        const QRegularExpression re(QStringLiteral(R"RE(<word xMin="([-\d.]+)" yMin="([-\d.]+)"[^>]*>%1</word>)RE")
                                        .arg(QLatin1String(parola)));
        const auto m = re.match(bbox);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(bbox);
        EXPECT_NEAR(m.captured(1).toDouble(), x, 0.5);
        EXPECT_NEAR(m.captured(2).toDouble(), y, 1.0);
    }
}

TEST_F(StampantePdf, CartaSceltaDaiCodici)
{
    controllo.setJobName(QStringLiteral("a3"));
    controllo.setPaperSize(8);
    ASSERT_EQ(controllo.ErrorCode(), 0);
    EXPECT_EQ(controllo.PaperSize(), 8);
    // An unknown code is refused without touching the setting, so the A3 chosen before is still in
    // force when the document starts.
    controllo.setPaperSize(99);
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::ValoreNonValido);
    EXPECT_EQ(controllo.PaperSize(), 8);
    controllo.StartDoc();
    // 297 / 25.4 x 300 = 3507.9, rounded to 3508.
    EXPECT_EQ(controllo.PageWidth(), 3508);     // 297 mm at 300 dpi
    controllo.EndDoc();
    ASSERT_EQ(controllo.ErrorCode(), 0);
    EXPECT_TRUE(StampanteDiProva::InfoPdf(cartella.file(QStringLiteral("a3.pdf")), QStringLiteral("size"), 1)
                    .contains(QStringLiteral("(A3)")));
}

TEST_F(StampantePdf, NomiDiLavoroCheNonSonoNomiDiFileSonoRifiutati)
{
    // The empty name would give just ".pdf", the names with a slash or backslash could point into
    // another folder, and the last one holds a line break.
    for (const char* nome : {"", ".", "..", "../fuori", "a/b", "a\\b", "riga\nnuova"}) {
        SCOPED_TRACE(nome);
        controllo.setJobName(QString::fromLatin1(nome));
        controllo.StartDoc();
        EXPECT_EQ(controllo.ErrorCode(), PrintControl::FilePdf);
        // The refusal comes at StartDoc, before a page exists, so no document is left open for the
        // next name in the loop.
        EXPECT_EQ(controllo.CurrentPage(), 0);
    }
    EXPECT_TRUE(FileNellaCartella().isEmpty());
    // "../fuori" would land beside the test folder, where the check of the folder itself could not
    // see it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(cartella.path()).dir().filePath(QStringLiteral("fuori.pdf"))));
}

TEST_F(StampantePdf, CartellaMancanteRifiutaIlLavoro)
{
    // The printer selected in SetUp stays selected; its folder now points to a subfolder that
    // nobody created.
    controllo.setPdfPrinter(nomePdf, cartella.file(QStringLiteral("manca")));
    controllo.setJobName(QStringLiteral("0123"));
    controllo.StartDoc();
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::FilePdf);
}

TEST_F(StampantePdf, AnnullareNonScriveNulla)
{
    controllo.setJobName(QStringLiteral("0123"));
    controllo.StartDoc();
    controllo.DrawText(300, 300, QStringLiteral("Mai"), Qt::black);
    // AbortDoc ends the document without an error, and the page already drawn must leave neither
    // the PDF nor a temporary file.
    controllo.AbortDoc();
    EXPECT_EQ(controllo.ErrorCode(), 0);
    EXPECT_EQ(controllo.CurrentPage(), 0);
    EXPECT_TRUE(FileNellaCartella().isEmpty());
}

TEST_F(StampantePdf, UnNuovoLavoroSostituisceIlFileDelloStessoNome)
{
    for (const char* testo : {"Vecchio", "Nuovo"}) {
        controllo.setJobName(QStringLiteral("0123"));
        controllo.StartDoc();
        controllo.DrawText(300, 300, QString::fromLatin1(testo), Qt::black);
        controllo.EndDoc();
        ASSERT_EQ(controllo.ErrorCode(), 0);
    }
    // Exactly one file is expected: the second job replaces the first and adds no numbered copy
    // beside it.
    EXPECT_EQ(FileNellaCartella(), QStringList{QStringLiteral("0123.pdf")});
    const QString testo = StampanteDiProva::TestoPdf(cartella.file(QStringLiteral("0123.pdf")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Nuovo")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Vecchio")));
}

// No fixture here: the control has no printer selected, which the first two checks depend on.
TEST(ControlloDiStampa, OperazioniFuoriPostoImpostanoIlCodiceDiErrore)
{
    CupsPrintControl controllo;
    controllo.StartDoc();
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::StampanteNonSelezionata);
    controllo.setPaperSize(9);
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::StampanteNonSelezionata);
    // The code is cleared so that the next check sees the one NewPage sets.
    controllo.setErrorCode(0);
    controllo.NewPage();
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::StatoDocumento);
    controllo.EndDoc();
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::StatoDocumento);
    // One past the count is the first number outside the 1-based list, whatever printers the
    // machine has.
    controllo.SelectPrinter(controllo.PrinterCount() + 1);
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::ValoreNonValido);
    // 0 and 3 lie just outside the valid codes 1 and 2.
    for (long valore : {0L, 3L}) {
        controllo.setOrientation(valore);
        EXPECT_EQ(controllo.ErrorCode(), PrintControl::ValoreNonValido);
    }
    controllo.setCopies(0);
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::ValoreNonValido);
    // The refused 0 leaves the number of copies at 1.
    EXPECT_EQ(controllo.Copies(), 1);
    controllo.setOrientation(2);
    // A setter that succeeds also resets the code, here from the ValoreNonValido left by
    // setCopies.
    EXPECT_EQ(controllo.ErrorCode(), 0);
    EXPECT_EQ(controllo.Orientation(), 2);
}

} // namespace
