/*
 * Checks the work files on a real temporary folder: what is left after bodies of different
 * lengths, and the refusal to write through a symbolic link.
 */
#include "engine/import/CorpiDiLavoro.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(CorpiDiLavoro, OgniFileTieneLUltimoCorpoTagliatoAMisura)
{
    CartellaTemporanea cartella;
    const QString stampa = cartella.file(QStringLiteral("Tmp_corpostampa.txt"));
    const QString fax = cartella.file(QStringLiteral("Tmp_corpofax.txt"));
    // The fax file already exists and is longer than the body to come, so the first write must cut
    // content that this object did not write.
    cartella.scrivi(QStringLiteral("Tmp_corpofax.txt"), "un corpo lasciato prima, piu lungo\r\n");
    {
        CorpiDiLavoro corpi;
        corpi.Scrivi(stampa, "primo corpo, il piu lungo\r\n");
        corpi.Scrivi(fax, "fax\r\n");
        // The print bodies go from 27 bytes to 9, then 30, then 0, which covers a cut, a growth
        // without one and an empty body.
        corpi.Scrivi(stampa, "secondo\r\n");
        // Read while the file is still open: the body must be there without waiting for the
        // destructor.
        EXPECT_EQ(cartella.leggi(QStringLiteral("Tmp_corpostampa.txt")), QByteArray("secondo\r\n"));
        corpi.Scrivi(stampa, "terzo, piu lungo del secondo\r\n");
        corpi.Scrivi(stampa, QByteArray());
    }
    EXPECT_EQ(cartella.leggi(QStringLiteral("Tmp_corpostampa.txt")), QByteArray());
    EXPECT_EQ(cartella.leggi(QStringLiteral("Tmp_corpofax.txt")), QByteArray("fax\r\n"));
}

TEST(CorpiDiLavoro, UnCollegamentoAlPostoDelFileNonESeguito)
{
    CartellaTemporanea cartella;
    CartellaTemporanea fuori;
    const QString prezioso = fuori.scrivi(QStringLiteral("prezioso.txt"), "non toccare");
    const QString corpo = cartella.file(QStringLiteral("Tmp_corpostampa.txt"));
    ASSERT_TRUE(QFile::link(prezioso, corpo));
    CorpiDiLavoro corpi;
    try {
        corpi.Scrivi(corpo, "corpo\r\n");
        ADD_FAILURE() << "written through the link";
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 75);
    }
    // The error alone is not enough: the link's target must also keep its content.
    EXPECT_EQ(fuori.leggi(QStringLiteral("prezioso.txt")), QByteArray("non toccare"));
}
