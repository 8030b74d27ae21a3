#include "components/ftpserver/objFTPServer.h"

#include "components/ftpserver/testsupport/ProvaPortalba.h"

#include <gtest/gtest.h>

using namespace ProvaPortalba;

// With no window at all the server keeps what its monitor would show: the rows of the sessions with their
// pictures, and the status band with the tray icon's state.
TEST(objFTPServer, SenzaMonitorIlServerTieneRigheEBanda)
{
    Portalba p;
    EXPECT_EQ(p.server.Banda().messaggi, QStringLiteral("Connessioni aperte: 0"));
    EXPECT_FALSE(p.server.Banda().trayMostrato);
    p.server.setStatus(fssStart);
    EXPECT_EQ(p.server.Banda().immagine, 102);
    EXPECT_EQ(p.server.Banda().indirizzo, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(p.server.Banda().trayAnimato);

    auto buono = p.Client();
    ASSERT_TRUE(buono->Login(Utente, Segreta));
    auto rifiutato = p.Client();
    EXPECT_FALSE(rifiutato->Login(Utente, QStringLiteral("no")));
    ASSERT_TRUE(Attendi([&] { return p.aperte.size() == 2; }));
    buono->Comando("QUIT");
    rifiutato.reset();
    ASSERT_TRUE(Attendi([&] { return p.chiuse.size() == 2; }));
    const auto& righe = p.server.RigheConnessioni();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].utente, Utente);
    EXPECT_EQ(righe[0].icona, 3);
    EXPECT_EQ(righe[1].icona, 7);
    EXPECT_EQ(p.server.Banda().messaggi, QStringLiteral("Connessioni aperte: 0 - Accessi falliti: 1 - Rifiuti: 0"));

    p.server.setStatus(fssPause);
    EXPECT_EQ(p.server.Banda().trayTip, QStringLiteral("Servizio 'FTP server' in pausa"));
    EXPECT_FALSE(p.server.Banda().trayAnimato);
    EXPECT_TRUE(p.server.Banda().trayMostrato);
}
