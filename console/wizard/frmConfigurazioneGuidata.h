#pragma once

#include "components/setup/ObjVlSetup.h"

#include <QString>
#include <QWidget>

class QPushButton;

// The configuration wizard, as far as the start-up uses it: it hands its outcome over in Tag ("Ok",
// "Cancel", "Cancel by windows"). Not built yet: shown, it logs so and answers "Cancel" at once. Its install
// options open the installation window.
class frmConfigurazioneGuidata : public QWidget {
    Q_OBJECT
public:
    frmConfigurazioneGuidata();

    QString Tag;
    QPushButton* cmdOpzioniInstallazioni;

    void cmdOpzioniInstallazioni_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    ObjVlSetup mobjSetup;
};
