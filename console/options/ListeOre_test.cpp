#include "console/options/CoppiaOrario.h"
#include "console/options/ListeOre.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

// Each list's entries and bits, read back through the ticks: a load then a tick change gives the OR of the
// ticked entries (bits that no entry shows are not kept by an edit).
TEST(ListeOre, BitDelleVociETick)
{
    struct Caso {
        ListeOre::Tipo tipo;
        int voci;
        const char* prima;
        const char* ultima;
        qint32 caricato;
        int riga;          // the entry ticked afterwards
        qint32 dopo;       // the field after that tick
    };
    const Caso casi[] = {
        // hour 0 is bit 23, hour h bit h-1; bits 24 to 31 are shown by no entry
        {ListeOre::Tipo::RiavvioWindows, 24, "Riavvia alle 00", "Riavvia alle 23", qint32(0xFF000000u) | 1, 0,
         (1 << 23) | 1},
        {ListeOre::Tipo::CedolinoPeriodico, 24, "Stampa alle 00:00", "Stampa alle 23:00", 0, 5, 1 << 4},
        {ListeOre::Tipo::InvioEmail, 24, "Connetti alle 00", "Connetti alle 23", 1 << 23, 1, (1 << 23) | 1},
        {ListeOre::Tipo::FrazioniInvioEmail, 12, "e 00", "e 55", 0, 11, 1 << 11},
        {ListeOre::Tipo::GiorniWebUpdate, 7, "Lunedì", "Domenica", 64, 0, 65},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.prima);
        QListWidget lista;
        qint32 campo = caso.caricato;
        ListeOre::Carica(&lista, caso.tipo, caso.caricato);
        ListeOre::Lega(&lista, &campo);
        ASSERT_EQ(lista.count(), caso.voci);
        EXPECT_EQ(lista.item(0)->text(), QString::fromUtf8(caso.prima));
        EXPECT_EQ(lista.item(caso.voci - 1)->text(), QString::fromUtf8(caso.ultima));
        EXPECT_EQ(campo, caso.caricato);   // loading writes nothing
        lista.item(caso.riga)->setCheckState(Qt::Checked);
        EXPECT_EQ(campo, caso.dopo);
    }
}

TEST(CoppiaOrario, OraEMinutiScrivonoUnOrario)
{
    QComboBox ore, minuti, oreFine, minutiFine;
    CoppiaOrario::RiempiOre(&ore, 0, 23);
    CoppiaOrario::RiempiMinuti(&minuti);
    CoppiaOrario::RiempiOre(&oreFine, 0, 24);
    CoppiaOrario::RiempiMinuti(&minutiFine);
    QStringList scritti, scrittiFine;
    CoppiaOrario inizio(&ore, &minuti, false, [&](const QString& t) { scritti << t; });
    CoppiaOrario fine(&oreFine, &minutiFine, true, [&](const QString& t) { scrittiFine << t; });

    // only once both lists show a choice
    ore.setCurrentIndex(7);
    EXPECT_TRUE(scritti.isEmpty());
    minuti.setCurrentIndex(3);
    EXPECT_EQ(scritti, QStringList{QStringLiteral("07.45")});
    // a time that no entry matches leaves its part as it was
    inizio.Seleziona(QStringLiteral("09.50"));
    EXPECT_EQ(ore.currentText(), QStringLiteral("09"));
    EXPECT_EQ(minuti.currentText(), QStringLiteral("45"));
    EXPECT_EQ(scritti.last(), QStringLiteral("09.45"));

    // an end is never past 24.00: hour 24 takes the minutes back to 00, in either order
    fine.Seleziona(QStringLiteral("12.30"));
    scrittiFine.clear();
    oreFine.setCurrentIndex(24);
    EXPECT_EQ(minutiFine.currentText(), QStringLiteral("00"));
    EXPECT_EQ(scrittiFine.last(), QStringLiteral("24.00"));
    minutiFine.setCurrentIndex(2);
    EXPECT_EQ(minutiFine.currentText(), QStringLiteral("00"));
    EXPECT_EQ(scrittiFine.last(), QStringLiteral("24.00"));
    EXPECT_FALSE(scrittiFine.contains(QStringLiteral("24.30")));
}
