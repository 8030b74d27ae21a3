#include "platform/ftp/InattivitaFtp.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

// Each activity pushes the limit back: it runs out once, never sooner than its length after the last
// activity (a loaded machine may make it later, never earlier), and not at all once stopped.
TEST(InattivitaFtp, IlLimiteContaDallUltimaAttivita)
{
    constexpr int Ms = 100;
    QElapsedTimer orologio;
    orologio.start();
    qint64 ultima = 0;
    std::vector<qint64> scadenze;
    InattivitaFtp inattivita(Ms, [&] { scadenze.push_back(orologio.elapsed() - ultima); });
    inattivita.Avvia();
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(Ms / 2);
        if (!scadenze.empty())
            break;
        ultima = orologio.elapsed();
        inattivita.Avvia();
    }
    for (int i = 0; i < 100 && scadenze.empty(); ++i)
        QTest::qWait(20);
    ASSERT_EQ(scadenze.size(), 1u);
    EXPECT_GE(scadenze.front(), Ms * 95 / 100);  // a coarse timer's leeway
    QTest::qWait(Ms * 2);
    EXPECT_EQ(scadenze.size(), 1u);

    inattivita.Avvia();
    inattivita.Ferma();
    QTest::qWait(Ms * 2);
    EXPECT_EQ(scadenze.size(), 1u);
}
