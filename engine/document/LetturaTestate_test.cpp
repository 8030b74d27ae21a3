#include "engine/document/LetturaTestate.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

// Across batches of every size each header comes at its place in the list, one that cannot be read (at a
// batch's edges too) as nothing there, and nothing after the last.
TEST(LetturaTestate, OgniTestataAlSuoPostoAttraversoLottiDiOgniMisura)
{
    QTemporaryDir cartella;
    constexpr qsizetype primo = LetturaTestate::PrimoLotto;
    constexpr qsizetype terzo = primo + 2 * primo;   // where the third batch begins
    const qsizetype n = terzo + 3 * LetturaTestate::PerLotto + 5;
    const std::set<qsizetype> mancanti = {0, primo - 1, primo, terzo, n - 1};
    QStringList nomi;
    for (qsizetype i = 0; i < n; ++i) {
        nomi.append(QStringLiteral("%1.hst").arg(i, 5, 10, QLatin1Char('0')));
        if (mancanti.count(i))
            continue;
        QFile file(cartella.filePath(nomi.back()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"Numero\",\"" + QByteArray::number(i) + "\"\r\n");
    }
    LetturaTestate lettura(cartella.path(), nomi);
    for (qsizetype i = 0; i < n; ++i) {
        std::optional<LettoreCoppie> testata = lettura.Prossima();
        ASSERT_EQ(testata.has_value(), mancanti.count(i) == 0) << i;
        if (testata) {
            EXPECT_EQ(testata->Testo(), QString::number(i));
        }
    }
    EXPECT_FALSE(lettura.Prossima());
}
