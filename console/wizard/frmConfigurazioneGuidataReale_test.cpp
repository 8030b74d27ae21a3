// The real console on an X server, as an operator meets it on a first start.
#include "common/testsupport/SulDisplayDiProva.h"
#include "console/startup/Comuni.h"
#include "console/startup/testsupport/AmbienteConsole.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

namespace {

// xdotool's output for those arguments; nullopt when it failed.
std::optional<QString> Xdotool(const QString& display, const QStringList& argomenti)
{
    QProcess xdotool;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    xdotool.setProcessEnvironment(ambiente);
    xdotool.start(QStringLiteral("xdotool"), argomenti);
    if (!xdotool.waitForFinished(20000) || xdotool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

} // namespace

// With the flag up `velmora` shows the wizard first; Esc asks whether to leave it, and a wizard the flag asked
// for, left, ends the console with its message; the flag stays up.
TEST(frmConfigurazioneGuidataReale, IlPrimoAvvioMostraLaConfigurazioneGuidata)
{
    const QString display = qEnvironmentVariable("VELMORA_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "nessun display di prova (scripts/test)";
    AmbienteConsole ambiente;
    SetConfigurationWizardFromRegistry(QStringLiteral("1"));
    const SulDisplayDiProva::Turno turno(display);
    QProcess velmora;
    QProcessEnvironment variabili = QProcessEnvironment::systemEnvironment();
    variabili.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    variabili.insert(QStringLiteral("DISPLAY"), display);
    variabili.insert(QStringLiteral("VELMORA_RISPOSTE"), QString());
    velmora.setProcessEnvironment(variabili);
    velmora.start(QStringLiteral(VELMORA_BUILDDIR "/console/velmora"));
    ASSERT_TRUE(velmora.waitForStarted());

    const std::optional<QString> finestra = Xdotool(display, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Configurazione guidata di Velmora 5$")});
    ASSERT_TRUE(finestra && !finestra->isEmpty()) << velmora.readAllStandardError().toStdString();
    EXPECT_TRUE(Xdotool(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), *finestra}));
    EXPECT_TRUE(Xdotool(display, {QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(velmora.waitForFinished(30000));
    const QByteArray errori = velmora.readAllStandardError();
    EXPECT_TRUE(errori.contains("Sicuro di voler uscire dalla configurazione guidata di 'Velmora 5' ? -> Ok"))
        << errori.toStdString();
    EXPECT_TRUE(errori.contains("Impossibile avviare 'Velmora 5' se non si temina la configurazione guidata -> Ok"))
        << errori.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ambiente.dati.file(QStringLiteral("Velmora.ini"))));
    EXPECT_EQ(GetConfigurationWizardFromRegistry(), QStringLiteral("1"));
}
