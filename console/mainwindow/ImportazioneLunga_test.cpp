// A long import in the console: the window's timers keep running while it lasts, the queued count moves, the
// documents' files reach the disk in batches meanwhile, and the engine refuses the calls made meanwhile.
#include "console/mainwindow/frmMonitor.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"

#include <QDir>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ImportazioneLunga, ITimerDellaFinestraGiranoEIlConteggioSiMuove)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    ASSERT_NE(mobjVelmora, nullptr);
    if (!console.Strumento("tMonitor")->isChecked())
        console.Clic("tMonitor");
    // Large enough for the import to last over several 5 ms ticks of the probe and to pass through
    // counts between 0 and the total.
    constexpr int documenti = 3000;
    QByteArray evl;
    for (int n = 1; n <= documenti; ++n)
        evl += EvlStampa::Documento(QStringLiteral("L%1").arg(n), QStringLiteral("Bolla"), QStringLiteral("Ufficio"), false,
                                    "  Articolo 0001   Q.ta 10\r\n");
    const QString file = console.dati.scrivi(QStringLiteral("lungo.evl"), evl);
    // A second, tiny file, which the probe offers to the engine while the long one is being read.
    const QString altro = console.dati.scrivi(QStringLiteral("altro.evl"), EvlStampa::Documento(
        QStringLiteral("A1"), QStringLiteral("Bolla"), QStringLiteral("Ufficio"), false, "Riga\r\n"));

    QLabel* inCoda = console.principale->Monitor()->lblStampaInCoda;
    QSet<int> conteggi;
    QSet<qsizetype> suDisco;   // the headers on disk as the timer saw them
    const QDir documentiSuDisco(mobjVelmora->PercorsoApplicazione() + QStringLiteral("/FileDocumenti"));
    int giri = 0;
    int rifiutati = 0;
    // No event loop runs in this function between start and stop, so the probe can fire only if
    // the import itself lets events through.
    QTimer sonda;
    sonda.setInterval(5);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        ++giri;
        // Text that is not a number reads as 0, which is dropped below.
        conteggi.insert(inCoda->text().toInt());
        suDisco.insert(documentiSuDisco.entryList({QStringLiteral("*.hst")}, QDir::Files).size());
        rifiutati += mobjVelmora->ImportaFileEvl(altro) == vleiServerOccupato ? 1 : 0;
    });
    sonda.start();
    EXPECT_EQ(mobjVelmora->ImportaFileEvl(file), vleiImportato);
    sonda.stop();

    EXPECT_GE(giri, 2);
    // Every tick falls inside the running import, so each of its calls must have been refused; one
    // accepted call would make the two numbers differ.
    EXPECT_EQ(rifiutati, giri);
    // 0 and 3000 would also be seen around an import that shows nothing on the way. Two different
    // values left between them prove that the label moved.
    conteggi.remove(0);
    conteggi.remove(documenti);
    EXPECT_GE(conteggi.size(), 2) << "the queued count did not move while the import ran";
    suDisco.remove(0);
    suDisco.remove(documenti);
    EXPECT_FALSE(suDisco.isEmpty()) << "no document reached the disk before the import's end";
    // The same file that was refused goes in once the import is over: the refusals left it in
    // place and the engine is free again.
    EXPECT_EQ(mobjVelmora->ImportaFileEvl(altro), vleiImportato);
}
