/*
 * Checks the percentage to level table at its rounding borders, then that the gauge pictures
 * differ from one another and have the expected sizes.
 */
#include "console/enginelink/ImmaginiConsole.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ImmaginiConsole, LivelliDegliIndicatori)
{
    // The pairs sit on either side of the halves: 5 stays at level 1 and 6 moves to 2, while 15
    // already moves to 3.
    const std::pair<qint32, int> casi[] = {{-5, 0}, {0, 0}, {1, 1}, {5, 1}, {6, 2}, {14, 2}, {15, 3}, {25, 3}, {26, 4},
                                           {35, 5}, {45, 5}, {46, 6}, {85, 9}, {86, 10}, {94, 10}, {95, 11}, {100, 11}, {250, 11}};
    for (const auto& [percentuale, livello] : casi)
        EXPECT_EQ(ImmaginiConsole::Livello(percentuale), livello) << percentuale;
}

TEST(ImmaginiConsole, TrentaseiIndicatoriDistintiETreStati)
{
    // The set keeps one copy of equal pixel data, so two gauges that looked alike would leave
    // fewer than 3 x 12 = 36 entries.
    QSet<QByteArray> diverse;
    for (int base : {30000, 30100, 30200})
        for (int livello = 0; livello <= 11; ++livello) {
            const QImage immagine = ImmaginiConsole::Immagine(base + livello);
            ASSERT_EQ(immagine.size(), QSize(16, 14)) << base + livello;
            diverse.insert(QByteArray(reinterpret_cast<const char*>(immagine.constBits()), immagine.sizeInBytes()));
        }
    EXPECT_EQ(diverse.size(), 36);
    for (int stato : {201, 202, 203})
        EXPECT_EQ(ImmaginiConsole::Immagine(stato).size(), QSize(10, 14));
    EXPECT_TRUE(ImmaginiConsole::Immagine(30012).isNull());
}
