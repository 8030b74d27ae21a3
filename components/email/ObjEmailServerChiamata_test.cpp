#include "components/email/ObjEmailServer.h"
#include "platform/mail/testsupport/SinkSmtp.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A dial-up server whose pppd command is the test's: entries and run-time files in folders of ours.
class CicloSuChiamata : public ::testing::Test {
protected:
    void Avvia(const QString& comandoPppd)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QSettings dialvo(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Dialvo"));
        dialvo.setValue(QStringLiteral("ComandoPppd"), comandoPppd);
        dialvo.setValue(QStringLiteral("CartellaVoci"), cartella.file(QStringLiteral("peers")));
        dialvo.setValue(QStringLiteral("CartellaRun"), cartella.file(QStringLiteral("run")));
        dialvo.sync();
        for (const char* nome : {"peers", "run", "Rapporti"})
            QDir(cartella.path()).mkdir(QString::fromLatin1(nome));
        cartella.scrivi(QStringLiteral("peers/ufficio"), "noauth\n");
        server.InizializzaServer(cartella.path());
        server.setIntervalloServer(1);
        server.setDirectoryRapportiEmail(cartella.file(QStringLiteral("Rapporti")));
        CProprietaConnessione& connessione = server.ProprietaConnessione();
        connessione.setConnessioneLAN(false);
        connessione.setNomeConnessione(QStringLiteral("ufficio"));
        connessione.setNomeUtente(QStringLiteral("mario"));
        connessione.setPassword(QStringLiteral("segreta"));
        email = std::make_shared<ObjEmail>();
        email->setIdEmail(QStringLiteral("C1"));
        email->setMailServer(sink.Server());
        email->setFrom(QStringLiteral("Ufficio"));
        email->setFromAddr(QStringLiteral("ufficio@velmora.localhost"));
        email->setSendToAddr(QStringLiteral("mario@example.it"));
        email->setSubject(QStringLiteral("Documento C1"));
        email->setBodyTextFile(cartella.scrivi(QStringLiteral("C1.bdy"), Cp1252::encode(QStringLiteral("Corpo\r\n"))));
        ASSERT_TRUE(server.ListaEmail().AddEmail(email));
    }
    // Starts a cycle and waits until it rests.
    void Ciclo()
    {
        server.InviaListaEmail();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server.ServerOccupato(); }, 15000)) << "ciclo non concluso";
    }

    CartellaTemporanea cartella;
    SinkSmtp sink;
    ObjEmailServer server;
    std::shared_ptr<ObjEmail> email;
};

} // namespace

// A pppd that ends at once breaks the dial off: the cycle ends disconnected and the e-mail waits. The link stays
// reported as disconnected afterwards; a later cycle that finds no entry must still end in its own error.
TEST_F(CicloSuChiamata, UnaChiamataCadutaDisconnetteEPoiUnaVoceMancanteRestaErrore)
{
    Avvia(QStringLiteral("/bin/false"));
    Ciclo();
    EXPECT_EQ(server.StatoServer(), esssDisconnesso);
    EXPECT_EQ(server.ErroreServer(), QString());
    EXPECT_EQ(server.ProprietaConnessione().CodiceStatoConnessione(), 8193);
    EXPECT_EQ(email->StatoEmail(), esseInCoda);
    EXPECT_TRUE(sink.Messaggi().isEmpty());

    server.ImpostaStatoServerSuPronto();
    ASSERT_TRUE(QFile::remove(cartella.file(QStringLiteral("peers/ufficio"))));
    const QString nessuna = QStringLiteral("Impossibile eseguire la connessione. Non esiste nessuna connessione definta");
    server.InviaListaEmail();
    EXPECT_EQ(server.StatoServer(), esssErrore);
    EXPECT_EQ(server.ErroreServer(), nessuna);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.ServerOccupato(); }, 15000));
    EXPECT_EQ(server.StatoServer(), esssErrore);
    EXPECT_EQ(server.ErroreServer(), nessuna);
    EXPECT_EQ(email->StatoEmail(), esseInCoda);
}

// A pppd that cannot be started ends the cycle in an error that names the failure, instead of leaving it
// connecting for ever.
TEST_F(CicloSuChiamata, UnPppdCheNonParteChiudeIlCicloInErrore)
{
    Avvia(cartella.file(QStringLiteral("pppd-inesistente")));
    Ciclo();
    EXPECT_EQ(server.StatoServer(), esssErrore);
    EXPECT_EQ(server.ErroreServer(),
              QStringLiteral("Impossibile eseguire la connessione. -2147221384 - RAS Failure (Connections AddConnection Failed)"));
    EXPECT_EQ(email->StatoEmail(), esseInCoda);
    server.ImpostaStatoServerSuPronto();
    EXPECT_EQ(server.StatoServer(), esssPronto);
}

// The connection settings on their own: names compare with their letter case, the unforced hang-up waits for a
// busy server, the forced one does not.
TEST_F(CicloSuChiamata, ConnettiCercaIlNomeEsattoEDisconnettiForzatoRiaggancia)
{
    const QString pppd = cartella.scrivi(QStringLiteral("pppd-in-attesa"), "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(pppd, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Avvia(pppd);
    CProprietaConnessione& connessione = server.ProprietaConnessione();
    EXPECT_EQ(connessione.CodiceErroreConnessione(), QStringLiteral("0"));

    connessione.setNomeConnessione(QStringLiteral("Ufficio"));
    EXPECT_FALSE(connessione.Connetti());
    EXPECT_EQ(server.StatoServer(), esssErrore);
    EXPECT_EQ(server.ErroreServer(), QStringLiteral("Impossibile eseguire la connessione. L'accesso 'Ufficio' non esiste"));
    EXPECT_FALSE(server.ServerOccupato());

    connessione.setNomeConnessione(QStringLiteral("ufficio"));
    EXPECT_TRUE(connessione.Connetti());
    EXPECT_EQ(server.StatoServer(), esssConnessione);
    EXPECT_TRUE(server.ServerOccupato());
    ASSERT_TRUE(QTest::qWaitFor([&] { return connessione.CodiceStatoConnessione() == 2; }, 5000));
    EXPECT_FALSE(connessione.Connesso());
    EXPECT_FALSE(connessione.Disconnetti(false));
    EXPECT_EQ(server.StatoServer(), esssConnessione);
    QTest::qWait(300);
    EXPECT_EQ(connessione.CodiceStatoConnessione(), 2);

    EXPECT_TRUE(connessione.Disconnetti(true));
    EXPECT_EQ(server.StatoServer(), esssDisconnessione);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.ServerOccupato(); }, 15000));
    EXPECT_EQ(connessione.CodiceStatoConnessione(), 8193);
    EXPECT_EQ(server.StatoServer(), esssDisconnesso);
    EXPECT_EQ(email->StatoEmail(), esseInCoda);
}
