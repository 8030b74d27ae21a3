/*
 * Checks which dial-up values come from the e-mail server and which wait in the engine's own
 * object. The fixture redirects the user settings to a temporary folder, then prepares an engine,
 * starts an e-mail server and links the two. The tests write entries as files under peers, set
 * values before the engine prepares its server, and stop the server to see the neutral answers.
 */
#include "engine/queues/CProprietaRAS.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmailServer.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// An engine whose e-mail server is started on a dial-up component that reads its entries from a folder of ours.
class ProprietaRAS : public ::testing::Test {
protected:
    CartellaTemporanea cartella;
    ObjVelmora engine;
    std::shared_ptr<ObjEmailServer> server = std::make_shared<ObjEmailServer>();
    CProprietaRAS* ras = nullptr;

    ProprietaRAS()
    {
        // Comes before the first QSettings is used, so the entry folder stored next lands in the
        // temporary folder and not in the user's real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Dialvo"))
            .setValue(QStringLiteral("CartellaVoci"), cartella.file(QStringLiteral("peers")));
        QDir(cartella.path()).mkdir(QStringLiteral("peers"));
        QDir(cartella.path()).mkpath(QStringLiteral("FileDocumenti/Rapporti Email"));
        ProvaObjVelmora::Prepara(engine, cartella.path());
        ProvaObjVelmora::CreaClassi(engine);
        server->InizializzaServer(cartella.path());
        ProvaObjVelmora::setEmailServer(engine, server);
        ras = engine.ProprietaRAS();
    }
};

} // namespace

TEST_F(ProprietaRAS, LeVociEIlloroControlloVengonoDalServerEmail)
{
    EXPECT_EQ(ras->ConnessioniRas(), QString());
    EXPECT_FALSE(ras->ConvalidaConnessioneRas(QString()));
    cartella.scrivi(QStringLiteral("peers/ufficio"), "noauth\n");
    cartella.scrivi(QStringLiteral("peers/casa"), "noauth\n");
    // The expected order is alphabetical, not that of writing: ufficio was written first.
    EXPECT_EQ(ras->ConnessioniRas(), QStringLiteral("casa+ufficio"));
    EXPECT_TRUE(ras->ConvalidaConnessioneRas(QStringLiteral("ufficio")));
    // The check is case-sensitive.
    EXPECT_FALSE(ras->ConvalidaConnessioneRas(QStringLiteral("Ufficio")));
    EXPECT_EQ(ras->CodiceStatoConnessione(), 0);
    // The server gives the code as text; the next check sees it as a number.
    EXPECT_EQ(server->ProprietaConnessione().CodiceErroreConnessione(), QStringLiteral("0"));
    EXPECT_EQ(ras->CodiceErroreConnessione(), 0);
    EXPECT_FALSE(ras->Connesso());
}

TEST_F(ProprietaRAS, IValoriImpostatiRestanoQuiFinoAlProssimoInvio)
{
    ras->setNomeConnessione(QStringLiteral(" ufficio "));
    ras->setNomeUtente(QStringLiteral("mario"));
    ras->setConnessioneLAN(true);
    EXPECT_EQ(ras->NomeConnessione(), QStringLiteral(" ufficio "));
    // Nothing has reached the server yet: the setters change only the engine's object until
    // InizializzaAppEmailServer runs.
    EXPECT_EQ(server->ProprietaConnessione().NomeConnessione(), QString());
    EXPECT_FALSE(server->ProprietaConnessione().ConnessioneLAN());
    ProvaObjVelmora::InizializzaAppEmailServer(engine);
    EXPECT_EQ(server->ProprietaConnessione().NomeConnessione(), QStringLiteral(" ufficio "));
    EXPECT_TRUE(server->ProprietaConnessione().ConnessioneLAN());
}

TEST_F(ProprietaRAS, SenzaServerEmailNonCiSonoVociNeErrori)
{
    server->TerminaServer();
    // An entry does exist, so the empty list below is due to the stopped server and not to an
    // empty folder.
    cartella.scrivi(QStringLiteral("peers/ufficio"), "noauth\n");
    EXPECT_EQ(ras->ConnessioniRas(), QString());
    EXPECT_EQ(ras->CodiceErroreConnessione(), 0);
    EXPECT_EQ(ras->DescrizioneStatoConnessione(), QString());
}
