/*
 * Tests the default markers, the setters and the three outcomes of CaricaComandi: true, false and
 * error 53. The load tests share a fixture that links the object to a test engine, so that log
 * lines can be checked along with results.
 */
#include "engine/formats/CComandiCaratteri.h"

#include "common/VelmoraError.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "engine/formats/testsupport/ProvaFormati.h"

#include <gtest/gtest.h>

namespace {

TEST(ComandiCaratteri, UnNuovoOggettoHaIMarcatoriPredefinitiDiSetteCaratteri)
{
    // Const, so the test also shows that the getters work on a constant object.
    const CComandiCaratteri c;
    // Both lists follow the same order, on before off for each attribute; a new marker has to be
    // added at the same place in both.
    const QStringList attesi = {"]%$GR1[", "]%$GR0[", "]%$IT1[", "]%$IT0[", "]%$ST1[", "]%$ST0[", "]%$BR1[",
                                "]%$BR0[", "]%$CM1[", "]%$CM0[", "]%$DO1[", "]%$DO0[", "]%$DA1[", "]%$DA0["};
    const QStringList letti = {c.AttivazioneGrassetto(), c.DisattivazioneGrassetto(), c.AttivazioneItalico(),
                               c.DisattivazioneItalico(), c.AttivazioneSottolineato(), c.DisattivazioneSottolineato(),
                               c.AttivazioneBarrato(), c.DisattivazioneBarrato(), c.AttivazioneCompresso(),
                               c.DisattivazioneCompresso(), c.AttivazioneDodicesimi(), c.DisattivazioneDodicesimi(),
                               c.AttivazioneDoppiaAltezza(), c.DisattivazioneDoppiaAltezza()};
    EXPECT_EQ(letti, attesi);
    for (const QString& marcatore : letti)
        EXPECT_EQ(marcatore.size(), 7);
}

TEST(ComandiCaratteri, UnaLetTrattieneIlTestoTaleEQuale)
{
    CComandiCaratteri c;
    // The blanks on both sides would reveal a setter that trims.
    c.setAttivazioneGrassetto(QStringLiteral("  <b> "));
    EXPECT_EQ(c.AttivazioneGrassetto(), QStringLiteral("  <b> "));
}

// GoogleTest builds a new fixture for each test, so neither log lines nor markers carry over.
class CaricaComandiProva : public ::testing::Test {
protected:
    void SetUp() override { ProvaFormati::Collega(comandi, &motore.engine); }
    // Declared before comandi, so the engine is destroyed after the object linked to it.
    MotoreFormatiProva motore;
    CComandiCaratteri comandi;
};

TEST_F(CaricaComandiProva, UnDatabaseConLaTabellaRiesceELasciaIMarcatori)
{
    const QString file = motore.cartella.file(QStringLiteral("Formati.mdb"));
    {
        // The inner block ends the helper's life before CaricaComandi opens the same file.
        DatabaseFormatiProva db(file);
        // The stored code differs from the default marker, so the later comparison would fail if
        // the load took it over.
        db.Esegui(QStringLiteral("UPDATE ComandiCaratteri SET CodiceAttivazioneGrassetto = 'GR1'"));
    }
    EXPECT_TRUE(comandi.CaricaComandi(file));
    EXPECT_EQ(comandi.AttivazioneGrassetto(), QStringLiteral("]%$GR1["));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaComandi> Esce")));
}

TEST_F(CaricaComandiProva, UnFileNonDatabaseOSenzaTabellaDaFalsoConIlPercorso)
{
    // The file exists, so the check for error 53 passes and the open itself has to fail.
    const QString nonDatabase = motore.cartella.scrivi(QStringLiteral("Testo.mdb"), "non sono un database");
    EXPECT_FALSE(comandi.CaricaComandi(nonDatabase));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaComandi> Errore nell'apertura del database '") + nonDatabase));

    // Here the file is a database, but without the table, which reaches the second cause of a
    // false result.
    const QString senzaTabella = motore.cartella.file(QStringLiteral("Formati.mdb"));
    { DatabaseFormatiProva db(senzaTabella, QStringLiteral("1.0.0"), false); }
    EXPECT_FALSE(comandi.CaricaComandi(senzaTabella));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaComandi> Errore nell'apertura del database '") + senzaTabella));
}

TEST_F(CaricaComandiProva, UnFileMancanteSollevaLErrore53)
{
    const QString mancante = motore.cartella.file(QStringLiteral("Manca.mdb"));
    try {
        comandi.CaricaComandi(mancante);
        // Reached when nothing was raised; without it the test would pass over a missing error.
        FAIL() << "nessun errore";
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 53);
        EXPECT_EQ(errore.Description(), QStringLiteral("Impossibile trovare il file '") + mancante + "'");
    }
    // The log shows where the call stopped: after the entry line and before the exit line.
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaComandi> Entra")));
    EXPECT_FALSE(motore.HaRiga(QStringLiteral("CaricaComandi> Esce")));
}

} // namespace
