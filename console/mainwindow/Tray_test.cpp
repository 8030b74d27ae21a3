/*
 * Takes the main window down to its reduced state and back where no tray is available, and checks
 * whether the engine and the FTP client server are paused and what the tools show. A
 * ConsolePrincipale built in each test supplies the window. The handler given to QuandoDomanda
 * answers the timed question, so it is set before the action that raises it, and Attendi waits for
 * InTray() to turn false before the final state is checked.
 */
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

// Offscreen there is no tray: reduction minimises, and un-minimising asks the restore.
TEST(Tray, RidottaIlMotoreGiraRipristinataSiFermaDopoLaDomanda)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    frmPrincipale& p = *console.principale;
    console.Clic("tRiduciIcona");
    EXPECT_TRUE(p.InTray());
    EXPECT_TRUE(p.isMinimized());
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
    EXPECT_FALSE(mobjFTPClientServer->ServerInPausa());
    EXPECT_EQ(mobjFTPServer->Status(), fssStart);
    EXPECT_FALSE(console.Strumento("tPausaServer")->isChecked());

    // silence: at 14.99 seconds no answer yet, past 15 the engine runs on
    bool aperta = false;
    bool ancoraSenzaRisposta = false;
    ConsolePrincipale::QuandoDomanda([&](frmMessaggioATempo& domanda) {
        aperta = true;
        // the engine is paused while the question is open
        aperta = aperta && mobjVelmora->ServerInPausa() && mobjFTPClientServer->ServerInPausa();
        // The bar moves one step per 10 ms: 14990 / 10 = 1499. Waiting for that value makes sure
        // the dialog has taken in the new time before its Tag is read; an empty Tag means no
        // answer yet.
        console.ms = 14990;
        ConsolePrincipale::Attendi([&] { return domanda.prgbarTempo->value() == 1499; });
        ancoraSenzaRisposta = domanda.Tag().isEmpty();
        // No button is pressed here: the clock just passes 15000 ms, and the question has to end
        // by itself.
        console.ms = 15010;
    });
    p.showNormal();
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return !p.InTray(); }));
    EXPECT_TRUE(aperta);
    EXPECT_TRUE(ancoraSenzaRisposta);
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
    EXPECT_FALSE(mobjFTPClientServer->ServerInPausa());
    EXPECT_EQ(console.Strumento("tStatoServer")->toolTip(), QStringLiteral("Libero"));
    EXPECT_FALSE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_FALSE(p.isMinimized());

    // "Si" keeps the pause
    console.ms = 0;
    console.Clic("tRiduciIcona");
    ConsolePrincipale::QuandoDomanda([](frmMessaggioATempo& domanda) { domanda.cmdOk->click(); });
    p.AniTray_DblClick();
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return !p.InTray(); }));
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
    EXPECT_TRUE(mobjFTPClientServer->ServerInPausa());
    EXPECT_EQ(console.Strumento("tStatoServer")->toolTip(), QStringLiteral("In pausa"));
    EXPECT_TRUE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_TRUE(console.Log().contains("Server in pausa"));
    // the FTP server keeps running while the window is shown
    EXPECT_EQ(mobjFTPServer->Status(), fssStart);

    // shown, the tray icon ignores the mouse
    p.AniTray_DblClick();
    // Lets queued events run, so that a question raised by the double click would be open by the
    // check below.
    QApplication::processEvents();
    EXPECT_EQ(ConsolePrincipale::Domanda(), nullptr);
}

TEST(Tray, OccupatoNonChiedeNulla)
{
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    frmPrincipale& p = *console.principale;
    p.RiduciAIconaVl();
    // The engine becomes busy after the reduction, so the restore meets it in that state: no
    // question, no pause.
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(*mobjVelmora, true);
    bool domanda = false;
    ConsolePrincipale::QuandoDomanda([&](frmMessaggioATempo& d) {
        domanda = true;
        // Closes a question that should not come, so that the wait below can still end and the
        // failure shows in domanda.
        d.cmdAnnulla->click();
    });
    console.Clic("tRipristina");
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return !p.InTray(); }));
    EXPECT_FALSE(domanda);
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
    EXPECT_EQ(console.Strumento("tStatoServer")->toolTip(), QStringLiteral("Occupato"));
    ProvaObjVelmora::setServerOccupatoPerCicloInterno(*mobjVelmora, false);
    QApplication::processEvents();
}

TEST(Tray, AvvioConTrayFaGirareIlMotore)
{
    ConsolePrincipale console({QStringLiteral("/TRAY")});
    ASSERT_TRUE(console.ok);
    EXPECT_TRUE(console.principale->InTray());
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
}
