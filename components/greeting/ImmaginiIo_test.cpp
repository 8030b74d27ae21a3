/*
 * Checks that the picture set is complete, distinct, repeatable and limited to its range.
 */
#include "components/greeting/ImmaginiIo.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ImmaginiIo, QuarantatreImmaginiA256ColoriTutteDiverse)
{
    QSet<QByteArray> contenuti;
    for (int id = ImmaginiIo::Prima; id <= ImmaginiIo::Ultima; ++id) {
        SCOPED_TRACE(id);
        const QImage immagine = ImmaginiIo::Immagine(id);
        ASSERT_FALSE(immagine.isNull());
        EXPECT_EQ(immagine.size(), QSize(180, 120));
        EXPECT_EQ(immagine.format(), QImage::Format_Indexed8);
        EXPECT_LE(immagine.colorCount(), 256);
        EXPECT_GT(immagine.colorCount(), 8);  // a drawing, not a flat fill
        // The key is the whole pixel buffer, so a repeated picture would leave the set with fewer
        // than 43 entries.
        contenuti.insert(QByteArray(reinterpret_cast<const char*>(immagine.constBits()), immagine.sizeInBytes()));
    }
    EXPECT_EQ(contenuti.size(), 43);
}

TEST(ImmaginiIo, LaStessaImmagineOgniVolta)
{
    // Both ends of the range and one from the middle.
    for (int id : {101, 122, 143})
        EXPECT_EQ(ImmaginiIo::Immagine(id), ImmaginiIo::Immagine(id)) << id;
}

TEST(ImmaginiIo, IdentificativiFuoriIntervalloNonHannoImmagine)
{
    // 100 and 144 lie just outside the range.
    for (int id : {0, 100, 144, -101, 1000})
        EXPECT_TRUE(ImmaginiIo::Immagine(id).isNull()) << id;
}
