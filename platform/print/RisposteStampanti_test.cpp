/*
 * Checks the kept answers against a real print server by adding queues behind their back. A queue
 * added after the list was kept stays unseen until the list expires or is let go, while an unknown
 * printer is asked for again at once.
 */
#include "platform/print/RisposteStampanti.h"

#include "platform/print/CupsPrintControl.h"
#include "platform/print/CupsPrinters.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class RisposteDelServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
    }
};

bool Elencata(const PrintControl& controllo, const QString& nome)
{
    // Printer numbers start at 1, so the count itself is still a valid number.
    for (int numero = 1; numero <= controllo.PrinterCount(); ++numero)
        if (controllo.PrinterName(numero) == nome)
            return true;
    return false;
}

} // namespace

TEST_F(RisposteDelServer, LElencoValeIlSuoTempoEDopoIlRilascioSiChiedeDiNuovo)
{
    // Ten minutes outlast the test, so the list cannot expire by itself before the release below.
    auto risposte = std::make_shared<RisposteStampanti>(std::chrono::minutes(10));
    CupsPrintControl controllo;
    controllo.setRisposte(risposte);
    ASSERT_TRUE(Elencata(controllo, StampanteDiProva::Coda()));
    CodaDiProva coda(CodaDiProva::NomeUnico(QStringLiteral("Risposte")));
    ASSERT_TRUE(coda.Pronta()) << coda.Errore().toStdString();
    EXPECT_FALSE(Elencata(controllo, coda.Nome()));
    // Asked directly, the server does know the queue, so its absence above comes from the kept
    // list.
    EXPECT_TRUE(CupsPrinters::Elenco().value_or(QStringList()).contains(coda.Nome()));
    risposte.reset();
    EXPECT_TRUE(Elencata(controllo, coda.Nome()));

    RisposteStampanti brevi(std::chrono::milliseconds(50));
    ASSERT_TRUE(brevi.Elenco());
    CodaDiProva seconda(CodaDiProva::NomeUnico(QStringLiteral("Scaduta")));
    ASSERT_TRUE(seconda.Pronta()) << seconda.Errore().toStdString();
    // Longer than the 50 ms the list is kept.
    QThread::msleep(60);
    EXPECT_TRUE(brevi.Elenco().value_or(QStringList()).contains(seconda.Nome()));
}

TEST_F(RisposteDelServer, UnaStampanteCheNonSiTrovaNonVieneRicordata)
{
    RisposteStampanti risposte;
    const QString nome = CodaDiProva::NomeUnico(QStringLiteral("Assente"));
    // This tests for nullopt, not for a kept false: an optional holding false would count as true
    // here.
    EXPECT_FALSE(risposte.Supporta(nome, "media", QStringLiteral("iso_a4_210x297mm")));
    CodaDiProva coda(nome);
    ASSERT_TRUE(coda.Pronta()) << coda.Errore().toStdString();
    const std::optional<bool> supportato = risposte.Supporta(nome, "media", QStringLiteral("iso_a4_210x297mm"));
    ASSERT_TRUE(supportato);
    EXPECT_EQ(supportato, CupsPrinters::Supporta(nome, "media", QStringLiteral("iso_a4_210x297mm")));
}
