/*
 * Prints through RawPrintJob to a real test queue and compares the outcome on the print server
 * with what was written. The queues and the spool folder come from environment variables, and
 * without a test printer the tests are skipped. Since the server works on its own time, the tests
 * wait for a job state with AttendiStato before judging it.
 */
#include "platform/print/RawPrintJob.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace StampanteDiProva;

class StampaDiretta : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
        codaRaw = qEnvironmentVariable("VELMORA_TEST_RAW_PRINTER");
    }

    // Asks up to 600 times, 100 ms apart, so it waits at least a minute before giving up. It
    // returns the last state seen, so a failed comparison shows where the job got stuck.
    int AttendiStato(int atteso) const
    {
        int stato = 0;
        for (int giro = 0; giro < 600 && stato != atteso; ++giro) {
            stato = CupsJob::Stato(lavoro.JobId());
            if (stato != atteso)
                QThread::msleep(100);
        }
        return stato;
    }

    QString codaRaw;
    RawPrintJob lavoro;
};

TEST_F(StampaDiretta, LeRigheArrivanoComeByteInvariati)
{
    const QString titolo = NomeUnico(QStringLiteral("utente Bolla"));
    lavoro.setJobTitle(titolo);
    lavoro.OpenJob(codaRaw);
    ASSERT_EQ(lavoro.ErrorCode(), 0);
    lavoro.WriteLine(QStringLiteral("Riga \"uno\" però"));
    // Escape and NUL must pass through like letters; the NUL would cut the line short if it were
    // handled as a C string.
    lavoro.WriteLine(QString(QChar(0x1B)) + QStringLiteral("E") + QString(QChar(0)) + QStringLiteral("fine"));
    lavoro.FormFeed();
    lavoro.WriteLine(QStringLiteral(" "));
    EXPECT_EQ(lavoro.ErrorCode(), 0);
    lavoro.EndJob();
    ASSERT_EQ(lavoro.ErrorCode(), 0);

    EXPECT_EQ(AttendiStato(9), 9);   // completed
    // the document as the print server received it
    QFile file(QStringLiteral("%1/d%2-001").arg(qEnvironmentVariable("VELMORA_TEST_CUPS_SPOOL"))
                   .arg(lavoro.JobId(), 5, 10, QLatin1Char('0')));
    // The id is padded to five digits: job 42 is read from d00042-001.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 19 bytes run up to and including the E, with "ò" as F2 in Windows-1252. The literal is
    // split after \x1B because E would otherwise be read as another hex digit.
    const QByteArray atteso = QByteArray("Riga \"uno\" per\xF2\r\n\x1B" "E", 19) + QByteArray(1, '\0')
                              + QByteArray("fine\r\n\f \r\n");
    EXPECT_EQ(file.readAll().toHex(' '), atteso.toHex(' '));
}

TEST_F(StampaDiretta, OperazioniSenzaLavoroApertoImpostanoIlCodiceDiErrore)
{
    lavoro.WriteLine(QStringLiteral("x"));
    EXPECT_EQ(lavoro.ErrorCode(), RawPrintJob::LavoroNonAperto);
    lavoro.FormFeed();
    EXPECT_EQ(lavoro.ErrorCode(), RawPrintJob::LavoroNonAperto);
    lavoro.EndJob();
    EXPECT_EQ(lavoro.ErrorCode(), RawPrintJob::LavoroNonAperto);
    // A queue name that does not exist already fails at OpenJob, since that is where the job is
    // created.
    lavoro.OpenJob(QStringLiteral("NessunaStampanteCosi"));
    EXPECT_EQ(lavoro.ErrorCode(), RawPrintJob::LavoroRifiutato);
}

TEST_F(StampaDiretta, AnnullareCancellaIlLavoroAperto)
{
    lavoro.setJobTitle(NomeUnico(QStringLiteral("annullato")));
    lavoro.OpenJob(codaRaw);
    ASSERT_EQ(lavoro.ErrorCode(), 0);
    lavoro.WriteLine(QStringLiteral("mai"));
    lavoro.AbortJob();
    EXPECT_EQ(lavoro.ErrorCode(), 0);
    EXPECT_EQ(AttendiStato(7), 7);   // canceled
    // The aborted job no longer takes lines.
    lavoro.WriteLine(QStringLiteral("dopo"));
    EXPECT_EQ(lavoro.ErrorCode(), RawPrintJob::LavoroNonAperto);
}

} // namespace
