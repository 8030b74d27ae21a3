/*
 * Checks the printer report as text and as a real print job, then the version texts of the
 * information and splash windows. The first test measures the lines that Blocco returns. The
 * second prints through CUPS to a test queue, waits for the resulting PDF in the spool directory
 * and counts the blocks on its pages. It is skipped when no test queue is set up.
 */
#include "console/mainwindow/RapportoStampanti.h"

#include "console/mainwindow/frmInformazioni.h"
#include "console/mainwindow/frmSplash.h"
#include "platform/print/CupsPrintControl.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

TEST(RapportoStampanti, BloccoDiCentosediciColonne)
{
    RapportoStampanti::Voce stampante;
    // Exactly 94 characters, the longest value that needs no blanks before the closing bar.
    stampante.Description = QString(94, QLatin1Char('d'));
    stampante.PrinterName = QStringLiteral("Ufficio");
    stampante.Jobs = 5;
    const QStringList righe = RapportoStampanti::Blocco(stampante);
    ASSERT_EQ(righe.size(), 20);
    // The frame is the first 17 lines; the last three are single blanks that separate it from the
    // next block.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(righe[i].size(), 116) << i << ": " << righe[i].toStdString();
    EXPECT_EQ(righe[0], QStringLiteral("/") + QString(64, QLatin1Char('-'))
                            + QStringLiteral(" Informazioni stampanti installate nel sistema ---\\"));
    EXPECT_EQ(righe[2], QStringLiteral("| Descrizione______: ") + QString(94, QLatin1Char('d')) + QStringLiteral("|"));
    EXPECT_EQ(righe[4], QStringLiteral("| Nome_____________: Ufficio") + QString(87, QLatin1Char(' ')) + QStringLiteral("|"));
    // The count is right-aligned in 3 places, so 5 becomes two blanks and a digit, and 21 + 3 + 91
    // + 1 makes 116.
    EXPECT_EQ(righe[10], QStringLiteral("| Documenti in coda:   5") + QString(91, QLatin1Char(' ')) + QStringLiteral("|"));
    EXPECT_EQ(righe[16], QStringLiteral("\\") + QString(114, QLatin1Char('-')) + QStringLiteral("/"));
    for (int i = 17; i < 20; ++i)
        EXPECT_EQ(righe[i], QStringLiteral(" "));
    // a longer value is printed whole, then as many blanks as it exceeds 94
    stampante.Comment = QString(96, QLatin1Char('c'));
    EXPECT_EQ(RapportoStampanti::Blocco(stampante)[14].size(), 21 + 96 + 2 + 1);
}

TEST(RapportoStampanti, NoveStampantiInTrePagineAllaStampanteDiProva)
{
    if (StampanteDiProva::Coda().isEmpty())
        GTEST_SKIP() << "nessuna stampante di prova (scripts/start-test-printer)";
    CupsPrintControl controllo;
    ASSERT_TRUE(StampanteDiProva::Seleziona(controllo, StampanteDiProva::Coda()));
    // this run's report: its first printer has a name no other run prints
    const QString segno = StampanteDiProva::NomeUnico(QStringLiteral("Rapporto"));
    std::vector<RapportoStampanti::Voce> stampanti;
    // Nine entries fill two pages and start a third. The unique mark goes in the first entry's
    // Description, and the loop number also serves as the Jobs count.
    for (int i = 1; i <= 9; ++i)
        stampanti.push_back({i == 1 ? segno : QStringLiteral("Stampante %1").arg(i), QStringLiteral("S%1").arg(i),
                             QStringLiteral("ipp://127.0.0.1/%1").arg(i), QStringLiteral("Pronta"), i, QString(), QString()});
    ASSERT_EQ(RapportoStampanti::Stampa(controllo, stampanti), 0);
    QStringList pagine;
    const QDir spool(qEnvironmentVariable("VELMORA_TEST_SPOOL"));
    // Stampa returning 0 doesn't mean the output is already in the spool, so the directory is read
    // again every 100 ms, for about 90 seconds at most, until this run's pages turn up.
    for (QDeadlineTimer scadenza(90000); pagine.isEmpty() && !scadenza.hasExpired(); QThread::msleep(100)) {
        for (const QString& env : spool.entryList({QStringLiteral("*.env")}, QDir::Files)) {
            QFile file(spool.filePath(env));
            // The closing newline makes the job name match up to the end of its line, so a longer
            // name that starts the same way is not taken.
            if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("IPP_JOB_NAME=" + RapportoStampanti::nomeLavoro.toUtf8() + '\n'))
                continue;
            QProcess testo;
            // Cutting the 4 characters of ".env" gives the name shared with the PDF; the final "-"
            // sends the text to standard output.
            testo.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), spool.filePath(env.chopped(4) + QStringLiteral(".pdf")),
                                                     QStringLiteral("-")});
            if (!testo.waitForFinished(30000))
                continue;
            const QString tutto = QString::fromUtf8(testo.readAllStandardOutput());
            // The job name is the same in every run, so the mark tells this report from older ones
            // in the spool. pdftotext ends pages with a form feed, and SkipEmptyParts drops the
            // empty piece after the last one.
            if (tutto.contains(segno))
                pagine = tutto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        }
    }
    ASSERT_FALSE(pagine.isEmpty());
    QList<int> blocchi;
    for (const QString& pagina : pagine)
        if (int n = int(pagina.count(QStringLiteral("Informazioni stampanti installate nel sistema"))); n > 0)
            blocchi << n;
    EXPECT_EQ(blocchi, QList<int>({4, 4, 1}));
}

TEST(Informazioni, RigheDelleVersioni)
{
    struct Caso {
        const char* nome;
        const char* riga;
    };
    // Names are filled to 20 characters before the blank and "Versione": "Velcore" takes a blank
    // and 12 underscores, a name of 19 gets just the blank, and names of 20 or more stay whole.
    const Caso casi[] = {
        {"Velcore", "Velcore ____________ Versione: 05.03.00"},
        {"Evl Tipo Stampa", "Evl Tipo Stampa ____ Versione: 05.03.00"},
        {"Nome di diciannove!", "Nome di diciannove!  Versione: 05.03.00"},
        {"Nome di venti ......", "Nome di venti ...... Versione: 05.03.00"},
        {"Un nome di ventuno ca", "Un nome di ventuno ca Versione: 05.03.00"},
        {"Un nome più lungo di venti", "Un nome più lungo di venti Versione: 05.03.00"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(frmInformazioni::RigaVersione(QString::fromUtf8(c.nome), QStringLiteral("05.03.00")),
                  QString::fromUtf8(c.riga))
            << c.nome;
    }
    frmSplash splash;
    // The splash shows the minor number without a leading zero, 5.3, unlike the 05.03.00 form of
    // the rows above.
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Versione 5.3"));
    EXPECT_EQ(splash.lblRevisione->text(), QStringLiteral("Revisione 47"));
    EXPECT_EQ(splash.lblProductName->text(), QStringLiteral("Velmora 5"));
}
