#include "console/mainwindow/frmPrincipale.h"

#include "common/testsupport/SulDisplayDiProva.h"
#include "components/ftpclient/ObjFTPClientServer.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/Comuni.h"
#include "engine/server/ObjVelmora.h"

#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace {

// Clicks of the real mouse on the X server of the test, at the middle of the tray icon.
bool Clic(const QSystemTrayIcon& icona, const QStringList& clic)
{
    const QPoint centro = icona.geometry().center();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("mousemove"), QString::number(centro.x()),
                                                          QString::number(centro.y()), QStringLiteral("click")}
                                                 + clic);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

} // namespace

// Under Xvfb with trayer (scripts/test starts them and names the display in VELMORA_TEST_DISPLAY) this test
// program runs again on that display, for the test below.
TEST(TrayReale, SottoXvfbConTrayer)
{
    const QString display = qEnvironmentVariable("VELMORA_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "nessun display di prova con un tray (scripts/test)";
    const auto esito = SulDisplayDiProva::Esegui(display, QStringLiteral("TrayRealeSulDisplay.*"), "VELMORA_TRAY_REALE");
    ASSERT_TRUE(esito.finito) << esito.uscita.toStdString();
    EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString();
    EXPECT_TRUE(esito.uscita.contains("[  PASSED  ] 1 test")) << esito.uscita.toStdString();
}

TEST(TrayRealeSulDisplay, DoppioClicRipristinaEClicDestroApreIlMenu)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_TRAY_REALE"))
        GTEST_SKIP() << "solo sul display di prova";
    ConsolePrincipale console;
    ASSERT_TRUE(console.ok);
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    frmPrincipale& p = *console.principale;
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return p.AniTray->isVisible() && !p.AniTray->geometry().isEmpty(); }));

    // shown, the icon ignores the mouse
    ASSERT_TRUE(Clic(*p.AniTray, {QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                                  QStringLiteral("80"), QStringLiteral("1")}));
    ConsolePrincipale::Scorri(500);
    EXPECT_EQ(ConsolePrincipale::Domanda(), nullptr);

    // in the tray the window is hidden, the engine runs; a double click restores and asks
    p.RiduciAIconaVl();
    // the running engine puts its own icon in the tray too: the icons settle first
    ConsolePrincipale::Scorri(700);
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(mobjVelmora->ServerInPausa());
    ConsolePrincipale::QuandoDomanda([](frmMessaggioATempo& d) { d.cmdOk->click(); });
    ASSERT_TRUE(Clic(*p.AniTray, {QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                                  QStringLiteral("80"), QStringLiteral("1")}));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return !p.InTray(); }));
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
    EXPECT_TRUE(console.Strumento("tPausaServer")->isChecked());

    // a right click pops up the tray menu, with its marks from the live state
    p.RiduciAIconaVl();
    ConsolePrincipale::Scorri(700);
    console.Strumento("tServizioStampe")->setChecked(false);
    QMenu* menu = p.actbar->Menu(QStringLiteral("tmSysTray"));
    ASSERT_TRUE(Clic(*p.AniTray, {QStringLiteral("3")}));
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return menu->isVisible(); }));
    EXPECT_TRUE(console.Strumento("tServizioStampe")->isChecked());
    ConsolePrincipale::Schermata(menu, "menu del tray");
    menu->close();
}
