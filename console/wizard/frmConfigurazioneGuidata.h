#pragma once

#include <QString>
#include <QWidget>

// The configuration wizard, as far as the start-up uses it: it hands its outcome over in Tag ("Ok",
// "Cancel", "Cancel by windows"). Not built yet: shown, it logs so and answers "Cancel" at once.
class frmConfigurazioneGuidata : public QWidget {
    Q_OBJECT
public:
    frmConfigurazioneGuidata();

    QString Tag;

protected:
    void showEvent(QShowEvent* evento) override;
};
