/*
 * Checks the print service settings, first on their own and then inside a started engine. Without
 * an engine the object still stores its values and error code, but has no printer information and
 * raises no event. With one, the fixture collects the raised codes in a vector, so a test can tell
 * a recorded error from a repeated event.
 */
#include "engine/queues/CProprietaStampa.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/server/ObjVelmora.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A started engine with the print settings' error events recorded.
class ProprietaStampa : public ::testing::Test {
protected:
    // The order matters at the end: members are destroyed in reverse, so the engine goes first,
    // while the vector its handler writes to and its folder still exist.
    CartellaTemporanea cartella;
    std::vector<int> errori;
    ObjVelmora engine;

    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        engine.InizializzaServer(cartella.path(), QString(), false);
        // The direct connection runs the handler inside the raising call, so errori is up to date
        // as soon as the setter returns.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                         [this](enmObjVelmoraError c) { errori.push_back(c); }, Qt::DirectConnection);
    }
};

} // namespace

TEST(CProprietaStampa, UnNuovoOggettoHaIlServizioAttivoETuttoIlRestoSpento)
{
    const CProprietaStampa p;
    EXPECT_TRUE(p.ServizioStampaAttivo());
    EXPECT_FALSE(p.ServizioStampaAbilitato());
    EXPECT_FALSE(p.VerificaStampante());
    EXPECT_FALSE(p.CreaSoloImmagini());
    EXPECT_EQ(p.GestioneCopie(), vlgcsAutomatico);
    EXPECT_EQ(p.TempoEliminazioneStampeEffettuate(), 0);
    EXPECT_EQ(p.TempoEliminazioneStampeRespinte(), 0);
    EXPECT_EQ(p.ErroreVelmora(), ovl_NessunErrore);
    EXPECT_EQ(p.ObjectInfoStampanti(), nullptr);
}

TEST(CProprietaStampa, ITempiDiEliminazioneNegativiValgonoZero)
{
    struct Caso {
        qint16 valore;
        qint16 atteso;
    };
    // The pairs cover both ends of qint16 and the border at 0: -32768 becomes 0, 32767 is kept.
    const Caso casi[] = {{-5, 0}, {-32768, 0}, {0, 0}, {30, 30}, {32767, 32767}};
    CProprietaStampa p;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        p.setTempoEliminazioneStampeEffettuate(c.valore);
        p.setTempoEliminazioneStampeRespinte(c.valore);
        EXPECT_EQ(p.TempoEliminazioneStampeEffettuate(), c.atteso);
        EXPECT_EQ(p.TempoEliminazioneStampeRespinte(), c.atteso);
    }
}

TEST(CProprietaStampa, GliAltriValoriSonoConservatiComeDati)
{
    CProprietaStampa p;
    // The cast passes a bare number to show that the setter stores it without a range check.
    p.setGestioneCopie(static_cast<enmGestioneCopieStampa>(7));
    p.setServizioStampaAbilitato(true);
    p.setVerificaStampante(true);
    p.setCreaSoloImmagini(true);
    EXPECT_EQ(p.GestioneCopie(), 7);
    EXPECT_TRUE(p.ServizioStampaAbilitato());
    EXPECT_TRUE(p.VerificaStampante());
    EXPECT_TRUE(p.CreaSoloImmagini());
}

TEST(CProprietaStampa, SenzaMotoreLoSpegnimentoRegistraIlCodiceSenzaEvento)
{
    CProprietaStampa p;
    p.setServizioStampaAttivo(false);
    EXPECT_EQ(p.ErroreVelmora(), ovl_ServizioStampaSospeso);
}

TEST_F(ProprietaStampa, SpegnereIlServizioRegistra200UnaVoltaSola)
{
    CProprietaStampa* p = engine.ProprietaStampa();
    p->setServizioStampaAttivo(false);
    EXPECT_EQ(p->ErroreVelmora(), ovl_ServizioStampaSospeso);
    EXPECT_EQ(errori, std::vector<int>{ovl_ServizioStampaSospeso});
    p->setServizioStampaAttivo(false);
    EXPECT_EQ(errori.size(), 1u);
    p->setServizioStampaAttivo(true);
    EXPECT_TRUE(p->ServizioStampaAttivo());
    // Switching on again does not clear the code: it tells the last error, not the present state.
    EXPECT_EQ(p->ErroreVelmora(), ovl_ServizioStampaSospeso);
    EXPECT_EQ(errori.size(), 1u);
    // The engine keeps an error of its own, which the print settings leave alone.
    EXPECT_EQ(engine.ErroreVelmora(), ovl_NessunErrore);
}

TEST_F(ProprietaStampa, DaLeInformazioniStampantiDelMotoreAvviato)
{
    EXPECT_NE(engine.ProprietaStampa()->ObjectInfoStampanti(), nullptr);
}
