/*
 * Follows one work file through a refused delivery and a successful one, then asks for a work file
 * in a folder that does not exist.
 */
#include "common/FileDiLavoro.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(FileDiLavoro, ConsegnaDaIlNomeFinaleMaiSopraUnFileEsistente)
{
    CartellaTemporanea cartella;
    const QString finale = cartella.file(QStringLiteral("Archivio Documenti.mdb"));
    QString errore;
    const QString lavoro = FileDiLavoro::Nuovo(finale, &errore);
    ASSERT_FALSE(lavoro.isEmpty()) << errore.toStdString();
    EXPECT_EQ(QFileInfo(lavoro).absolutePath(), cartella.path());
    EXPECT_TRUE(QFileInfo(lavoro).fileName().startsWith(QLatin1Char('.')));
    QFile file(lavoro);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nuovo");
    file.close();

    // The final name is taken only after Nuovo, so it is Consegna that has to notice it; both
    // files must keep their content and place.
    cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), "esistente");
    EXPECT_NE(FileDiLavoro::Consegna(lavoro, finale), QString());
    EXPECT_EQ(cartella.leggi(QStringLiteral("Archivio Documenti.mdb")), QByteArray("esistente"));
    EXPECT_TRUE(QFile::exists(lavoro));

    // With the name free again, the same work file can be delivered without being rebuilt.
    QFile::remove(finale);
    EXPECT_EQ(FileDiLavoro::Consegna(lavoro, finale), QString());
    EXPECT_EQ(cartella.leggi(QStringLiteral("Archivio Documenti.mdb")), QByteArray("nuovo"));
    EXPECT_FALSE(QFile::exists(lavoro));

    // Nuovo does not create the folder "manca", so the open fails and errore is filled.
    EXPECT_EQ(FileDiLavoro::Nuovo(cartella.file(QStringLiteral("manca/x")), &errore), QString());
    EXPECT_FALSE(errore.isEmpty());
}
