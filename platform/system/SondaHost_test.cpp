/*
 * Probes loopback ports that accept, refuse or stay silent, checks that a missing echo is not
 * replaced by a TCP attempt, and resolves a few names through the system resolver.
 */
#include "platform/system/SondaHost.h"

#include "platform/system/RisoluzioneNomi.h"
#include "platform/system/testsupport/HostMuto.h"
#include "platform/system/testsupport/ProvaSondaHost.h"
#include "platform/system/testsupport/ReteIsolata.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

const IndirizziIPv4::Indirizzo locale{127, 0, 0, 1};

// A port of 127.0.0.1 on which nothing listens: connections to it are refused.
quint16 PortaChiusa()
{
    QTcpServer server;
    // The system picks a free port, and the server's destruction on return closes it again.
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

TEST(SondaHost, TcpRispondeChiAccettaOChiRifiutaNonChiTace)
{
    QTcpServer inAscolto;
    ASSERT_TRUE(inAscolto.listen(QHostAddress::LocalHost));
    const HostMuto muto;
    ASSERT_NE(muto.Porta(), 0);
    struct Caso {
        const char* nome;
        quint16 porta;
        bool risponde;
    };
    // A refusal counts as an answer just as an accepted connection does. The silent port makes the
    // probe use up its whole 500 ms.
    const Caso casi[] = {
        {"in ascolto", inAscolto.serverPort(), true},
        {"rifiuta", PortaChiusa(), true},
        {"coda piena, nessuna risposta", muto.Porta(), false},
    };
    const SondaHost sonda = ProvaSondaHost::SenzaIcmp();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(sonda.Risponde(locale, c.porta), c.risponde);
    }
}

TEST(SondaHost, EcoSenzaRispostaNonRisponde)
{
    // The port is refused: the TCP way would count the host as answering, the echo decides alone.
    const quint16 porta = PortaChiusa();
    // Each flag starts at the opposite of its expected value, so a probe that did not run cannot
    // pass.
    bool conEco = false;
    bool senzaEco = true;
    bool tcp = false;
    QString motivo = ReteIsolata::Esegui(false, [&] { conEco = SondaHost().Risponde(locale, porta); });
    if (motivo.isEmpty())
        motivo = ReteIsolata::Esegui(true, [&] {
            senzaEco = SondaHost().Risponde(locale, porta);
            tcp = ProvaSondaHost::SenzaIcmp().Risponde(locale, porta);
        });
    // A non-empty reason from either run skips the test instead of failing it.
    if (!motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    EXPECT_TRUE(conEco);
    EXPECT_FALSE(senzaEco);
    EXPECT_TRUE(tcp);
}

TEST(RisoluzioneNomi, PrimoIndirizzoIPv4DelNome)
{
    struct Caso {
        const char* host;
        const char* indirizzo;
    };
    // Numeric addresses pass through the resolver too. The IPv6 address fails because IPv4 alone
    // is asked for, and the empty name returns before any lookup.
    const Caso casi[] = {
        {"localhost", "127.0.0.1"},
        {"127.0.0.7", "127.0.0.7"},
        {"::1", ""},   // no IPv4 address
        {"", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(RisoluzioneNomi::DiSistema()->PrimoIndirizzoIPv4(QString::fromUtf8(c.host)),
                  QString::fromUtf8(c.indirizzo));
    }
}
