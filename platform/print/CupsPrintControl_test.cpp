/*
 * Prints through a real CUPS queue and compares what was set on the control with what comes out at
 * the other end. The fixture selects the queue before each test; a test then sets the job's
 * attributes, runs StartDoc, drawing and EndDoc or AbortDoc, and checks the error code along the
 * way. Results are read from two sides: the control's own job id and state, and the document and
 * attributes that AttendiArrivo finds by job name. That lookup is why the jobs to be found carry a
 * name from NomeUnico.
 */
#include "platform/print/CupsPrintControl.h"
#include "platform/print/RawPrintJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QMap>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace StampanteDiProva;

class StampanteCups : public ::testing::Test {
protected:
    // Both the skip and a failed assertion here keep the test body from running, so the tests can
    // take the selected queue for granted.
    void SetUp() override
    {
        if (Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
        ASSERT_TRUE(Seleziona(controllo, Coda())) << "test printer not listed";
    }

    // Draws one line of text on each page.
    void StampaPagine(int pagine)
    {
        controllo.StartDoc();
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but goes
        // on with its next line.
        ASSERT_EQ(controllo.ErrorCode(), 0);
        for (int p = 1; p <= pagine; ++p) {
            // StartDoc has already opened the first page, so three pages take two calls of
            // NewPage.
            if (p > 1)
                controllo.NewPage();
            controllo.DrawText(300, 300, QStringLiteral("Pagina %1").arg(p), Qt::black);
        }
        controllo.EndDoc();
        ASSERT_EQ(controllo.ErrorCode(), 0);
    }

    // Asks for the state up to 900 times, 100 ms apart, so it gives up after about 90 seconds plus
    // the time of the queries. It returns the last state seen, so that on a timeout the caller's
    // comparison shows where the job stopped.
    int AttendiStato(int atteso)
    {
        int stato = 0;
        for (int giro = 0; giro < 900 && stato != atteso; ++giro) {
            stato = controllo.JobState();
            if (stato != atteso)
                QThread::msleep(100);
        }
        return stato;
    }

    // GoogleTest builds a new fixture for each test, so copies, paper, token and error code start
    // from their defaults every time.
    CupsPrintControl controllo;
};

TEST_F(StampanteCups, LaStampanteDiProvaEProntaEAccettaLavori)
{
    const auto stato = controllo.StatoStampante(Coda());
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->Nome, Coda());
    EXPECT_TRUE(stato->AccettaLavori);
    EXPECT_NE(stato->Stato, PrinterState::Ferma);
    EXPECT_FALSE(stato->Modello.isEmpty());
    // An unknown queue gives an empty optional here, whereas LavoriConGettone answers it with an
    // empty list.
    EXPECT_FALSE(controllo.StatoStampante(QStringLiteral("NessunaStampanteCosi")));
}

TEST_F(StampanteCups, IlLavoroArrivaConPagineCopieFronteRetroECarta)
{
    const QString nome = NomeUnico(QStringLiteral("Fattura 15"));
    controllo.setJobName(nome);
    controllo.setCopies(2);
    controllo.setDuplex(2);
    // The error code is read after each group of setters, since a later accepted setting would
    // clear an earlier refusal.
    ASSERT_EQ(controllo.ErrorCode(), 0);
    controllo.setPaperSize(9);
    ASSERT_EQ(controllo.ErrorCode(), 0);
    controllo.setPaperBin(4);
    ASSERT_EQ(controllo.ErrorCode(), 0);
    StampaPagine(3);
    EXPECT_GT(controllo.JobId(), 0);

    const auto arrivo = AttendiArrivo(nome);
    ASSERT_TRUE(arrivo) << "job not received by the test printer";
    // Copies travel as an attribute and are not drawn: two copies of three pages still arrive as a
    // PDF of 3 pages, not 6.
    EXPECT_EQ(PaginePdf(arrivo->documento), 3);
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("copies")), QStringLiteral("2"));
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    const QString media = arrivo->attributi.value(QStringLiteral("media-col"));
    // IPP gives media sizes in hundredths of a millimetre: 21000 by 29700 is A4, 210 by 297 mm,
    // from paper code 9.
    EXPECT_TRUE(media.contains(QStringLiteral("x-dimension=21000 y-dimension=29700"))) << media.toStdString();
    EXPECT_TRUE(TestoPdf(arrivo->documento).contains(QStringLiteral("Pagina 3")));
    EXPECT_EQ(AttendiStato(9), 9);   // completed
}

TEST_F(StampanteCups, FronteRetroSulLatoCortoEPaginaOrizzontale)
{
    const QString nome = NomeUnico(QStringLiteral("Orizzontale"));
    controllo.setJobName(nome);
    controllo.setDuplex(3);
    controllo.setOrientation(2);
    StampaPagine(1);
    const auto arrivo = AttendiArrivo(nome);
    ASSERT_TRUE(arrivo);
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("sides")), QStringLiteral("two-sided-short-edge"));
    // The default value lets a job that carries no copies attribute pass as a single copy.
    EXPECT_EQ(arrivo->attributi.value(QStringLiteral("copies"), QStringLiteral("1")), QStringLiteral("1"));
    // the server fits the landscape page onto the A4 sheet
    EXPECT_TRUE(InfoPdf(arrivo->documento, QStringLiteral("size"), 1).contains(QStringLiteral("(A4)")));
    EXPECT_TRUE(TestoPdf(arrivo->documento).contains(QStringLiteral("Pagina 1")));
}

TEST_F(StampanteCups, CartaECassettiCheLaStampanteNonHaSonoRifiutati)
{
    controllo.setPaperSize(8);    // the test printer has no A3
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::NonSupportato);
    // A refused code leaves the earlier value in place, here the initial 9, and the next accepted
    // setting brings the error code back to 0.
    EXPECT_EQ(controllo.PaperSize(), 9);
    controllo.setPaperSize(9);
    EXPECT_EQ(controllo.ErrorCode(), 0);
    controllo.setPaperBin(1);     // nor an upper bin
    EXPECT_EQ(controllo.ErrorCode(), PrintControl::NonSupportato);
    EXPECT_EQ(controllo.PaperBin(), 7);
    controllo.setPaperBin(7);
    EXPECT_EQ(controllo.ErrorCode(), 0);
}

TEST_F(StampanteCups, AnnullareCancellaIlLavoro)
{
    controllo.setJobName(NomeUnico(QStringLiteral("Annullato")));
    controllo.StartDoc();
    ASSERT_EQ(controllo.ErrorCode(), 0);
    // The job has its id as soon as StartDoc returns, before any page is sent, so there is
    // something on the server to cancel.
    const int id = controllo.JobId();
    ASSERT_GT(id, 0);
    controllo.DrawText(300, 300, QStringLiteral("Mai"), Qt::black);
    controllo.AbortDoc();
    EXPECT_EQ(controllo.ErrorCode(), 0);
    EXPECT_EQ(controllo.CurrentPage(), 0);
    EXPECT_EQ(AttendiStato(7), 7);   // canceled
}

TEST_F(StampanteCups, UnaStampanteInesistenteRifiutaIlLavoro)
{
    // a queue removed after it was listed: the server refuses the job
    controllo.setPdfPrinter(QString(), QString());
    CupsPrintControl altro;
    altro.setPdfPrinter(QStringLiteral("Sparita"), QString());
    // The name can be selected only while it is listed as the PDF printer's; once that name is
    // cleared, the control still holds a selected printer that no longer exists.
    ASSERT_TRUE(Seleziona(altro, QStringLiteral("Sparita")));
    altro.setPdfPrinter(QString(), QString());
    altro.setJobName(QStringLiteral("x"));
    altro.StartDoc();
    EXPECT_EQ(altro.ErrorCode(), PrintControl::LavoroRifiutato);
    EXPECT_EQ(altro.JobId(), 0);
}

} // namespace

// The token rides on every job started after it is set, the raw ones too, and comes back with the jobs of the
// queue, finished or cancelled, with how many documents the server received; a job without one is left out.
TEST_F(StampanteCups, IlGettoneTornaConILavoriDellaCoda)
{
    // Slashes, a comma, a space and an accented letter must all come back unchanged.
    const QString gettone = NomeUnico(QStringLiteral("20261217101500/3/Fattura, 15/bis è"));
    controllo.setGettone(gettone);
    controllo.setJobName(NomeUnico(QStringLiteral("Con gettone")));
    StampaPagine(1);
    // The id is kept after each job because JobId tells only of the latest one.
    const int stampato = controllo.JobId();
    controllo.setGettone(gettone + QStringLiteral(" annullato"));
    controllo.StartDoc();
    const int annullato = controllo.JobId();
    controllo.AbortDoc();
    // The token stays set from job to job, so it has to be emptied before the job that must be
    // left out.
    controllo.setGettone(QString());
    controllo.setJobName(NomeUnico(QStringLiteral("Senza gettone")));
    StampaPagine(1);
    const int senza = controllo.JobId();
    RawPrintJob diretta;
    diretta.setGettone(gettone + QStringLiteral(" diretta"));
    diretta.setJobTitle(NomeUnico(QStringLiteral("Diretta")));
    diretta.OpenJob(qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER"));
    diretta.WriteLine(QStringLiteral("riga"));
    diretta.EndJob();
    ASSERT_EQ(diretta.ErrorCode(), 0);

    const auto lavori = controllo.LavoriConGettone(Coda());
    ASSERT_TRUE(lavori);
    // Keyed by id, so the checks depend neither on the order of the list nor on other jobs in the
    // queue.
    QMap<int, LavoroConGettone> perId;
    for (const LavoroConGettone& l : *lavori)
        perId.insert(l.id, l);
    ASSERT_TRUE(perId.contains(stampato));
    EXPECT_EQ(perId[stampato].gettone, gettone);
    EXPECT_EQ(perId[stampato].documenti, 1);
    // Asserted before the lookups below, as operator[] on a QMap would insert a default entry for
    // an absent id.
    ASSERT_TRUE(perId.contains(annullato));
    EXPECT_EQ(perId[annullato].documenti, 0);
    EXPECT_EQ(perId[annullato].stato, 7);
    EXPECT_FALSE(perId.contains(senza));

    const auto grezzi = controllo.LavoriConGettone(qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER"));
    ASSERT_TRUE(grezzi);
    // Id, token and document count must match on the same job, not on different ones.
    EXPECT_TRUE(std::any_of(grezzi->begin(), grezzi->end(), [&](const LavoroConGettone& l) {
        return l.id == diretta.JobId() && l.gettone == gettone + QStringLiteral(" diretta") && l.documenti == 1;
    }));
}

// A queue the server does not know, and the PDF printer, have no jobs.
TEST_F(StampanteCups, LavoriConGettoneSenzaCoda)
{
    controllo.setPdfPrinter(QStringLiteral("Pdf di prova"), QDir::tempPath());
    for (const char* nome : {"NessunaStampanteCosi", "Pdf di prova"}) {
        const auto lavori = controllo.LavoriConGettone(QString::fromLatin1(nome));
        // The optional must hold a value even here: having no jobs is an empty list, not a missing
        // answer.
        ASSERT_TRUE(lavori) << nome;
        EXPECT_TRUE(lavori->isEmpty()) << nome;
    }
}
