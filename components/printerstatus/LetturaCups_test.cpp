/*
 * Runs the printer reading against real CUPS queues: the configured test queue for a plain
 * reading, and queues created under unique names where one must be stopped or must point at a host
 * that does not answer. The tests go through LeggiStampante, except where the network step has to
 * run apart from the spooler and the steps are called one by one.
 */
#include "components/printerstatus/LetturaStampante.h"

#include "components/printerstatus/testsupport/ProvaStatusStampante.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"
#include "platform/system/testsupport/HostMuto.h"
#include "platform/system/testsupport/ReteIsolata.h"

#include <gtest/gtest.h>

namespace {

class LetturaCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the tests use the queue's name
        // without checking it again.
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    }
};

} // namespace

TEST_F(LetturaCups, LaCodaDiProvaLettaNeiTrePassi)
{
    const ContestoLettura contesto = ProvaStatusStampante::Contesto();
    const CampiStampante campi = LeggiStampante(StampanteDiProva::Coda(), contesto, Lettore::Sentrino);
    EXPECT_EQ(campi.PrinterName, StampanteDiProva::Coda());
    EXPECT_TRUE(campi.PortName.startsWith(QLatin1String("ipp://localhost:")));
    EXPECT_FALSE(campi.DriverName.isEmpty());
    EXPECT_EQ(campi.status, 0);
    // the host of the device URI, resolved without an echo
    EXPECT_EQ(campi.IPHost, QStringLiteral("127.0.0.1"));

    // names compare exactly: in another letter case nothing is found
    const CampiStampante altra = LeggiStampante(StampanteDiProva::Coda().toLower(), contesto, Lettore::Sentrino);
    EXPECT_TRUE(altra.PrinterName.isEmpty());
    EXPECT_TRUE(altra.DriverName.isEmpty());
    EXPECT_EQ(altra.status, 0);
}

TEST_F(LetturaCups, SoloLoStatusServerRimetteInLineaLaCodaFermata)
{
    CodaDiProva coda(CodaDiProva::NomeUnico(QStringLiteral("Ferma")));
    ASSERT_TRUE(coda.Pronta() && coda.Ferma()) << coda.Errore().toStdString();
    const ContestoLettura contesto = ProvaStatusStampante::Contesto();

    // This reading must come first: the Sentrino reading below resumes the queue, and the stopped
    // values 1 and 1024 could then no longer be seen.
    const CampiStampante rulmo = LeggiStampante(coda.Nome(), contesto, Lettore::Rulmo);
    EXPECT_EQ(rulmo.status, 1);
    EXPECT_EQ(rulmo.Attributes, 1024);
    EXPECT_EQ(contesto.stampanti.Leggi(coda.Nome())->Stato, PrinterState::Ferma);

    // the fresh reading after the resume wins over the list
    const CampiStampante sentrino = LeggiStampante(coda.Nome(), contesto, Lettore::Sentrino);
    EXPECT_EQ(sentrino.status, 0);
    EXPECT_EQ(sentrino.Attributes, 0);
    // Asks the spooler itself, since the resume must change the queue and not just the fields of
    // the record.
    EXPECT_EQ(contesto.stampanti.Leggi(coda.Nome())->Stato, PrinterState::Pronta);
}

TEST_F(LetturaCups, HostMutoNonDisponibileSiaConEcoSiaConTcp)
{
    const HostMuto muto;
    ASSERT_NE(muto.Porta(), 0);
    // The comment starts with an address, so that address is probed, at the port of the device URI
    // rather than at the default 9100.
    CodaDiProva coda(CodaDiProva::NomeUnico(QStringLiteral("Muta")),
                     QStringLiteral("socket://127.0.0.1:%1").arg(muto.Porta()), QStringLiteral("127.0.0.1 Muta"));
    ASSERT_TRUE(coda.Pronta()) << coda.Errore().toStdString();

    const CampiStampante tcp = LeggiStampante(coda.Nome(), ProvaStatusStampante::Contesto(true), Lettore::Sentrino);
    EXPECT_EQ(tcp.IPHost, QString());
    EXPECT_EQ(tcp.status, 4096);

    // the echo: the server is read here, the network test runs where loopback ignores echoes
    const ContestoLettura contesto = ProvaStatusStampante::Contesto();
    CampiStampante eco;
    LeggiInfoLivello1(eco, coda.Nome(), contesto);
    LeggiInfoLivello2(eco, coda.Nome(), contesto, Lettore::Sentrino);
    // The network step depends on this comment: were it empty, the host of the port would simply
    // resolve and no probe would be made.
    ASSERT_EQ(eco.Comment, QStringLiteral("127.0.0.1 Muta"));
    // Only the third step runs in here; it changes eco by reference, so the result can be checked
    // afterwards. A non-empty return is the reason for skipping.
    const QString motivo = ReteIsolata::Esegui(true, [&] { VerificaIPHost(eco, contesto, Lettore::Sentrino); });
    if (!motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    EXPECT_EQ(eco.IPHost, QString());
    EXPECT_EQ(eco.status, 4096);
    EXPECT_EQ(DescrizioneStatoStampante(eco.status), QStringLiteral("4096 Non diponibile"));
}
