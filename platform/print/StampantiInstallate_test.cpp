/*
 * Compares the printer list with queues that the tests create, stop and remove on a real CUPS
 * server through CodaDiProva. The fixture skips its tests when no test printer is named. The last
 * test stands outside it, since it points CUPS at an address where no server answers and needs
 * only the PDF printer.
 */
#include "platform/print/StampantiInstallate.h"

#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

class StampantiDelServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    }
};

// Compares names exactly, so a queue listed in another letter case counts as missing. The pointer
// is valid only as long as the list passed in, so that list must not be a temporary.
const PrinterState* Trova(const QList<PrinterState>& stampanti, const QString& nome)
{
    for (const PrinterState& s : stampanti)
        if (s.Nome == nome)
            return &s;
    return nullptr;
}

} // namespace

TEST_F(StampantiDelServer, AttributiDellaCodaComeIlServerLiDa)
{
    // The markup and the accented letter must come back unchanged, neither escaped nor wrongly
    // decoded. No job is sent, so nothing has to listen at the device address.
    CodaDiProva coda(CodaDiProva::NomeUnico(QStringLiteral("Attributi")), QStringLiteral("socket://127.0.0.1:9100"),
                     QStringLiteral("Reparto <b>contabilità</b>"), true, QStringLiteral("Piano 2"));
    ASSERT_TRUE(coda.Pronta()) << coda.Errore().toStdString();
    const StampantiInstallate stampanti;
    // the server finds the queue regardless of case and names it as it is named
    const auto stato = stampanti.Leggi(coda.Nome().toLower());
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->Nome, coda.Nome());
    EXPECT_EQ(stato->Info, QStringLiteral("Reparto <b>contabilità</b>"));
    EXPECT_EQ(stato->Posizione, QStringLiteral("Piano 2"));
    EXPECT_EQ(stato->Uri, QStringLiteral("socket://127.0.0.1:9100"));
    EXPECT_TRUE(stato->Condivisa);
    EXPECT_FALSE(stato->Modello.isEmpty());
    EXPECT_EQ(stato->Stato, PrinterState::Pronta);
    EXPECT_TRUE(stato->AccettaLavori);
    EXPECT_EQ(stato->LavoriInCoda, 0);

    const QList<PrinterState> elenco = stampanti.Enumera();   // kept: the pointer below points into it
    const PrinterState* elencata = Trova(elenco, coda.Nome());
    ASSERT_NE(elencata, nullptr);
    EXPECT_EQ(elencata->Info, stato->Info);
    EXPECT_EQ(elencata->Uri, stato->Uri);
    EXPECT_TRUE(elencata->Condivisa);
    EXPECT_FALSE(stampanti.Leggi(QStringLiteral("NessunaStampanteCosi")));
}

TEST_F(StampantiDelServer, LaCodaFermataRiprende)
{
    CodaDiProva coda(CodaDiProva::NomeUnico(QStringLiteral("Ferma")));
    ASSERT_TRUE(coda.Pronta()) << coda.Errore().toStdString();
    ASSERT_TRUE(coda.Ferma()) << coda.Errore().toStdString();
    const StampantiInstallate stampanti;
    EXPECT_EQ(stampanti.Leggi(coda.Nome())->Stato, PrinterState::Ferma);
    EXPECT_TRUE(stampanti.Riprendi(coda.Nome()));
    // Read anew, since a PrinterState is a copy taken at one moment and does not follow the queue.
    EXPECT_EQ(stampanti.Leggi(coda.Nome())->Stato, PrinterState::Pronta);
    EXPECT_FALSE(stampanti.Riprendi(QStringLiteral("NessunaStampanteCosi")));
}

TEST_F(StampantiDelServer, LaStampantePdfVieneDopoLeCodeDelServer)
{
    // Both ask the same server; only the PDF name differs, so any difference at the end of the
    // lists comes from it.
    const StampantiInstallate senza;
    const StampantiInstallate con(QStringLiteral("Velmora PDF Elenco"));
    const QStringList code = senza.Elenco();
    const QStringList elenco = con.Elenco();
    EXPECT_TRUE(code.contains(StampanteDiProva::Coda()));
    EXPECT_EQ(elenco.last(), QStringLiteral("Velmora PDF Elenco"));
    EXPECT_FALSE(code.contains(QStringLiteral("Velmora PDF Elenco")));
    EXPECT_EQ(con.Enumera().last().Nome, QStringLiteral("Velmora PDF Elenco"));
    // Asked in lower case, the printer still answers with the name it was given.
    const auto pdf = con.Leggi(QStringLiteral("velmora pdf elenco"));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->Nome, QStringLiteral("Velmora PDF Elenco"));
    EXPECT_EQ(pdf->Stato, PrinterState::Pronta);
    // a queue of the server keeps its place under the PDF printer's name
    const StampantiInstallate omonima(StampanteDiProva::Coda().toUpper());
    // The upper-case PDF name counts as taken by the queue, so nothing is appended. This needs a
    // test queue with at least one lower-case letter in its name; otherwise the two expectations
    // would be about the same string.
    EXPECT_FALSE(omonima.Elenco().contains(StampanteDiProva::Coda().toUpper()));
    EXPECT_TRUE(omonima.Elenco().contains(StampanteDiProva::Coda()));
}

TEST(StampantiSenzaServer, ServerIrraggiungibileSoloLaStampantePdf)
{
    // a port of 127.0.0.1 on which nothing listens
    const QByteArray prima = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", "127.0.0.1:1");
    // The CUPS library remembers its server; nullptr puts the default back, which is then taken
    // from the changed variable.
    cupsSetServer(nullptr);
    // the PDF printer of our own is there all the same
    const StampantiInstallate stampanti(QStringLiteral("Velmora PDF"));
    // Starts as true, so the false below must have been written by Elenco.
    bool raggiunto = true;
    EXPECT_EQ(stampanti.Elenco(&raggiunto), QStringList{QStringLiteral("Velmora PDF")});
    EXPECT_FALSE(raggiunto);
    // Read right after the failed request, before another one can replace the reason.
    EXPECT_FALSE(stampanti.Errore().isEmpty());
    ASSERT_EQ(stampanti.Enumera().size(), 1);
    EXPECT_EQ(stampanti.Enumera().first().Nome, QStringLiteral("Velmora PDF"));
    // The variable outlasts this test, so the earlier value returns, and CUPS is made to read it
    // again for the tests that follow.
    qputenv("CUPS_SERVER", prima);
    cupsSetServer(nullptr);
}
