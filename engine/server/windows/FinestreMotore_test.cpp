#include "engine/server/ObjVelmora.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/email/windows/frmShowPostrel.h"
#include "platform/fax/CandidatiSeriali.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace {

template <class Finestra>
Finestra* Aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Finestra*>(w))
            return f;
    return nullptr;
}

} // namespace

TEST(FinestreMotore, VisualizzaLogConLogInattivoNonMostraNulla)
{
    ObjVelmora engine;
    EXPECT_EQ(engine.VisualizzaLog(true, false), nullptr);
    EXPECT_EQ(engine.VisualizzaInfoStampanti(true, false), nullptr);
}

// With the windows installed the start loads the engine's tray icon and the e-mail monitor; the icon follows the
// engine's pause, and the stop takes both away.
TEST(FinestreMotore, LAvvioCaricaIconaEMonitorCheLArrestoPortaVia)
{
    CartellaTemporanea cartella;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    QDir(cartella.path()).mkpath(QStringLiteral("lavoro"));
    CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessun-modem"))});
    ObjVelmora::InstallaFinestre();
    ObjVelmora engine;
    EXPECT_EQ(engine.findChild<QSystemTrayIcon*>(), nullptr);
    engine.InizializzaServer(cartella.file(QStringLiteral("lavoro")), QString(), false);

    const QPointer<QSystemTrayIcon> tray = engine.findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Velcore"));
    EXPECT_FALSE(tray->icon().isNull());
    EXPECT_FALSE(tray->isVisible());   // paused
    engine.setServerInPausa(false);
    // the offscreen platform has no notification area: the engine then runs without its icon
    EXPECT_EQ(tray->isVisible(), QSystemTrayIcon::isSystemTrayAvailable());
    const QPointer<frmShowPostrel> monitor = Aperta<frmShowPostrel>();
    ASSERT_TRUE(monitor);
    EXPECT_FALSE(monitor->isVisible());

    engine.TerminaServer();
    EXPECT_TRUE(tray.isNull());
    EXPECT_TRUE(monitor.isNull());
}
