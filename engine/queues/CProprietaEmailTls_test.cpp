/*
 * Checks that two e-mail settings reach the e-mail server: the CA file for TLS and the list of
 * relays that may take a login in clear. The first test sends real e-mails to a local SMTP sink
 * and compares state, error code and messages received; the second only asks the server which
 * names it admits. Both write the engine settings under a temporary folder, and both run
 * InizializzaAppEmailServer after a change, since that step hands the settings to the server.
 */
#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/ObjEmail.h"
#include "components/email/ObjEmailServer.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include <QDir>
#include <QSettings>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

// The CA file of the e-mail settings (set, or else the engine setting) reaches the SMTP sessions of the e-mail
// server: a server whose certificate it signs takes the e-mail over TLS, any other certificate is refused
// before anything is sent.
TEST(ProprietaEmailTls, IlFileCaDelleImpostazioniVerificaIlServerSmtp)
{
    CartellaTemporanea cartella;
    // On Unix this moves the user's settings into the temporary folder, so the test neither reads
    // nor changes the real ones. It must come before the first QSettings is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    QDir(cartella.path()).mkpath(QStringLiteral("FileDocumenti/Rapporti Email"));
    // The sink presents the first certificate; the second exists only to be the wrong CA.
    CertificatoProva certificato;
    CertificatoProva altro;
    SinkSmtp sink(certificato.OpzioniSink());
    ObjVelmora engine;
    ProvaObjVelmora::Prepara(engine, cartella.path());
    ProvaObjVelmora::CreaClassi(engine);
    auto server = std::make_shared<ObjEmailServer>();
    server->InizializzaServer(cartella.path());
    server->setIntervalloServer(1);
    ProvaObjVelmora::setEmailServer(engine, server);
    engine.ProprietaRAS()->setConnessioneLAN(true);

    struct Caso {
        const char* nome;
        std::optional<QString> impostato;   // none, only before any is set: the engine setting holds the file
        bool inviata;
    };
    // The order matters: once a file has been set, the engine setting is no longer consulted and
    // the tests have no way back to it. The second case also shows that the set file wins, because
    // the engine setting still holds the right one.
    const Caso casi[] = {
        {"chiave", std::nullopt, true},
        {"altro", altro.Certificato(), false},
        {"impostato", certificato.Certificato(), true},
    };
    QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"))
        .setValue(QStringLiteral("FileCaSmtp"), certificato.Certificato());
    int arrivate = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        if (caso.impostato)
            engine.ProprietaEmail()->setFileCaSmtp(*caso.impostato);
        // Runs in each turn, after the CA file may have changed and before the e-mail is queued.
        ProvaObjVelmora::InizializzaAppEmailServer(engine);
        auto e = std::make_shared<ObjEmail>();
        // The case name makes the id unique, and with it the body file: "Tchiave" and
        // "Tchiave.bdy".
        e->setIdEmail(QStringLiteral("T") + QString::fromLatin1(caso.nome));
        e->setMailServer(QStringLiteral("localhost:%1").arg(sink.Porta()));
        e->setFrom(QStringLiteral("Ufficio"));
        e->setFromAddr(QStringLiteral("ufficio@velmora.localhost"));
        e->setSendTo(QStringLiteral("Mario"));
        e->setSendToAddr(QStringLiteral("mario@example.it"));
        e->setSubject(QStringLiteral("Documento"));
        e->setBodyTextFile(cartella.scrivi(e->IdEmail() + QStringLiteral(".bdy"), Cp1252::encode(QStringLiteral("Corpo\r\n"))));
        ASSERT_TRUE(server->ListaEmail().AddEmail(e));
        server->InviaListaEmail();
        // The wait keeps the event loop running while the server sends, for at most 30 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server->ServerOccupato(); }, 30000));
        EXPECT_EQ(e->StatoEmail(), caso.inviata ? esseInviato : esseRespinto);
        // A certificate that fails the check must leave the e-mail rejected with error 9.
        EXPECT_EQ(e->ErrorCode(), caso.inviata ? 0 : 9);
        // The sink's messages add up over the cases, so the expected totals are 1, 1 and 2. In the
        // refused case the total must not grow.
        arrivate += caso.inviata ? 1 : 0;
        const auto messaggi = sink.Attendi(arrivate, caso.inviata ? 10000 : 200);
        ASSERT_EQ(messaggi.size(), arrivate);
        if (caso.inviata) {
            EXPECT_TRUE(messaggi.last().value(QStringLiteral("tls")).toBool());
        }
        // Empties the list of finished e-mails and sets the server back to ready, so the next case
        // starts from the same state.
        server->ListaEmail().RemoveEmailInviateRespinte();
        server->ImpostaStatoServerSuPronto();
    }
}

// The engine setting names the old relays that may take a login in clear; any other server keeps needing TLS.
TEST(ProprietaEmailTls, IServerAmmessiInChiaroVengonoDalleImpostazioni)
{
    CartellaTemporanea cartella;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    QDir(cartella.path()).mkpath(QStringLiteral("FileDocumenti/Rapporti Email"));
    ObjVelmora engine;
    ProvaObjVelmora::Prepara(engine, cartella.path());
    ProvaObjVelmora::CreaClassi(engine);
    auto server = std::make_shared<ObjEmailServer>();
    server->InizializzaServer(cartella.path());
    ProvaObjVelmora::setEmailServer(engine, server);
    ProvaObjVelmora::InizializzaAppEmailServer(engine);
    // Before the setting exists, no relay is admitted; this is the reference for the cases below.
    EXPECT_FALSE(server->LoginInChiaroAmmesso(QStringLiteral("relay.local")));
    QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"))
        .setValue(QStringLiteral("ServerSmtpInChiaro"), QStringLiteral("relay.local; vecchio.local:2525"));
    // The server already holds the earlier, empty list, so it has to be initialised again to take
    // the new one.
    ProvaObjVelmora::InizializzaAppEmailServer(engine);
    struct Caso { const char* server; bool ammesso; };
    // A name is compared without regard to case, and one listed without a port also admits port
    // 25. An entry with port 2525 does not admit the same host without a port.
    const Caso casi[] = {{"RELAY.local:25", true}, {"vecchio.local:2525", true}, {"vecchio.local", false}, {"altro.local", false}};
    for (const Caso& c : casi)
        EXPECT_EQ(server->LoginInChiaroAmmesso(QString::fromLatin1(c.server)), c.ammesso) << c.server;
}
