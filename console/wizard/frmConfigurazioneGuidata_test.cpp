#include "console/wizard/frmConfigurazioneGuidata.h"

#include "components/setup/windows/frmSetup.h"
#include "components/setup/testsupport/ArchivioDiProva.h"
#include "console/startup/testsupport/AmbienteConsole.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(frmConfigurazioneGuidata, LeOpzioniDiInstallazioneApronoLInstallazioneSullaCartellaDelProgramma)
{
    AmbienteConsole ambiente;
    CartellaTemporanea cd;
    ArchivioDiProva::Scrivi(cd.path());
    cRegistry chiave;
    ASSERT_TRUE(chiave.CreateKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Setup"), cRegistry::HKEY_LOCAL_MACHINE));
    chiave.SetStringValue(QStringLiteral("Velmora Installation Sources"), cd.path());

    frmConfigurazioneGuidata wizard;
    EXPECT_EQ(wizard.cmdOpzioniInstallazioni->accessibleName(),
              QStringLiteral("Clicca qui per accedere alle opzioni di installazione"));
    QString titolo;
    int cartelle = 0;
    QTimer sonda;
    sonda.setInterval(10);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<frmSetup*>(w);
            if (!f || !f->isVisible() || f->lblMessaggi->text() != QStringLiteral("Seleziona le immagini da installare"))
                continue;
            titolo = f->windowTitle();
            cartelle = f->TreeView->topLevelItem(0)->childCount();
            f->cmdInstalla->click();
            sonda.stop();
        }
    });
    sonda.start();
    wizard.cmdOpzioniInstallazioni->click();
    EXPECT_EQ(titolo, QStringLiteral("Installazione di Velmora 5"));
    EXPECT_EQ(cartelle, 5);
    EXPECT_TRUE(QFileInfo::exists(ambiente.dati.file(QStringLiteral("Frontespizi/ABCD01Italiano.rtf"))));
}
