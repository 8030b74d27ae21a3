/*
 * Compares both proofs with values worked out independently, and checks that progress starts at 0,
 * never falls and ends at 1000. A second group covers an empty file and the paths that must be
 * refused.
 */
#include "components/webupdate/CalcolaCheckSum.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

TEST(CalcolaCheckSum, UnaLetturaPerEntrambeLeProve)
{
    CartellaTemporanea c;
    struct Caso {
        const char* nome;
        QByteArray dati;
        int somma;
    };
    // 200000 bytes are three blocks of 65536 and a tail of 3392, so the sums must carry over from
    // block to block.
    QByteArray lungo(200000, '\0');
    for (qsizetype i = 0; i < lungo.size(); ++i)
        lungo[i] = char(i * 7);
    quint8 attesa = 1;
    for (const char b : lungo)
        attesa ^= quint8(b);
    // The checksum starts from 1, so the single byte 1 gives 1 ^ 1 = 0, and 1, 2, 3 cancel out and
    // leave 1.
    const Caso casi[] = {
        {"il solo byte 1", QByteArray("\x01", 1), 0},
        {"1, 2, 3", QByteArray("\x01\x02\x03", 3), 1},
        {"tre blocchi e una coda", lungo, attesa},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QList<int> avanzamento;
        const ControlloFile controllo = CalcolaCheckSum(c.scrivi(QStringLiteral("f"), caso.dati), [&](int v) { avanzamento << v; });
        EXPECT_TRUE(controllo.letto);
        EXPECT_FALSE(controllo.vuoto);
        EXPECT_EQ(controllo.CheckSum, caso.somma);
        EXPECT_EQ(controllo.Sha256, QCryptographicHash::hash(caso.dati, QCryptographicHash::Sha256).toHex());
        EXPECT_EQ(avanzamento.first(), 0);
        EXPECT_EQ(avanzamento.last(), 1000);
        EXPECT_TRUE(std::is_sorted(avanzamento.begin(), avanzamento.end()));
    }
    const ControlloFile vuoto = CalcolaCheckSum(c.scrivi(QStringLiteral("vuoto"), {}));
    EXPECT_TRUE(vuoto.letto);
    EXPECT_TRUE(vuoto.vuoto);
    // The link points to the file left by the loop above, which exists and is readable, so only
    // its being a link can cause the refusal.
    QFile::link(c.file(QStringLiteral("f")), c.file(QStringLiteral("collegamento")));
    EXPECT_FALSE(CalcolaCheckSum(c.file(QStringLiteral("collegamento"))).letto);
    EXPECT_FALSE(CalcolaCheckSum(c.file(QStringLiteral("manca"))).letto);
    EXPECT_FALSE(CalcolaCheckSum(c.path()).letto);
}
